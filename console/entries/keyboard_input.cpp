#include "entries/keyboard_input.h"

#include "platform.h"

namespace {

KeyboardInput input;

} // namespace

KeyboardInput* keyboard()
{
    return in_terminal ? &input : nullptr;
}

int KeyboardInput::fill()
{
    if (at_ < end_)
        return static_cast<unsigned char>(buf_[at_]);
    std::size_t n = read_keyboard(buf_, sizeof buf_);
    too_long_ = n == line_too_long;
    if (n == 0 || too_long_)
        return EOF;
    typed_.append(buf_, n);
    at_ = 0;
    end_ = n;
    return static_cast<unsigned char>(buf_[at_]);
}

std::string KeyboardInput::drop_ahead()
{
    // This buffer holds a word and its line end (the line editor's), or the
    // rest of a line as a terminal's line mode or the console hands it over.
    std::string_view rest(buf_ + at_, end_ - at_);
    std::size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    std::string later(end == std::string_view::npos ? "" : rest.substr(end + 1));
    at_ = end_;
    std::string held_line;
    keyboard_drop_ahead(held_line, later);
    return dropped_note(line + ' ' + held_line, later);
}

namespace {

// The words of `text` and its lines that hold any, an escape sequence (a key
// such as Up typed ahead) being none; a line end is CR, LF or CR LF.
struct Counted {
    int words = 0;
    int lines = 0;
};

Counted count_words(std::string_view text)
{
    Counted c;
    bool in_word = false;
    bool line_has_word = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == 0x1B) { // ESC, then [ or O and its parameters up to the final byte
            in_word = false;
            if (i + 1 < text.size() && (text[i + 1] == '[' || text[i + 1] == 'O')) {
                ++i;
                while (i + 1 < text.size() && !(text[i + 1] >= 0x40 && text[i + 1] <= 0x7E))
                    ++i;
            }
            ++i;
            continue;
        }
        if (b == '\r' || b == '\n') {
            if (line_has_word)
                ++c.lines;
            line_has_word = in_word = false;
            continue;
        }
        if (b <= 0x20 || b == 0x7F) {
            in_word = false;
            continue;
        }
        if (!in_word)
            ++c.words;
        in_word = line_has_word = true;
    }
    if (line_has_word)
        ++c.lines;
    return c;
}

} // namespace

std::string dropped_note(std::string_view line, std::string_view later)
{
    int same = count_words(line).words;
    Counted after = count_words(later);
    int words = same + after.words;
    if (words == 0)
        return "";
    std::string text = " Se descarto lo que seguia";
    if (after.lines == 0)
        text += " en la linea";
    text += ": " + std::to_string(words) + (words == 1 ? " dato" : " datos");
    if (after.lines > 0) {
        int lines = after.lines + (same > 0);
        text += " en " + std::to_string(lines) + (lines == 1 ? " linea" : " lineas");
    }
    return text + '.';
}
