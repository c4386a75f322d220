#include "entries/keyboard_input.h"

#include "entries/words.h"

#include "platform.h"

namespace {

KeyboardInput input;

} // namespace

KeyboardInput* keyboard()
{
    return in_terminal ? &input : nullptr;
}

namespace {

// The first word of `line` into `word`, taken out of it with the blanks
// before it; false when there is none.
bool first_word(std::string& line, std::string& word)
{
    std::size_t at = 0;
    while (at < line.size() && is_word_space(line[at]))
        ++at;
    std::size_t end = at;
    while (end < line.size() && !is_word_space(line[end]))
        ++end;
    word.assign(line, at, end - at);
    line.erase(0, end);
    return end > at;
}

} // namespace

bool KeyboardInput::read(std::string& word)
{
    while (!first_word(line_, word)) {
        std::string text;
        switch (read_keyboard(text)) {
        case KeyboardGave::word:
            typed_ += text;
            typed_ += '\n';
            word = std::move(text);
            return true;
        case KeyboardGave::line:
            typed_ += text;
            line_ = std::move(text);
            break;
        case KeyboardGave::too_long:
            too_long_ = true;
            return false;
        case KeyboardGave::end:
            return false;
        }
    }
    return true;
}

std::string KeyboardInput::drop_ahead()
{
    std::string line = std::move(line_);
    line_.clear();
    std::string later;
    keyboard_drop_ahead(line, later);
    return dropped_note(line, later);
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
