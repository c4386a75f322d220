// Reading the entries from standard input: one word each, refused words
// asked again at the keyboard, and the run ended by them elsewhere.
#include "interface/entry.h"

#include "entries/entry_policy.h"
#include "entries/keyboard_input.h"
#include "output/refusal.h"
// The platform's drawer, by its name alone: terminal/'s or windows/'s.
#include "entry_drawer.h"
#include "entries/words.h"
#include "interface/out.h"
#include "interface/screen.h"
#include "platform.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// DOS's end of file, which editors and copy /b put after a file's last line.
constexpr int dos_end = 0x1A;

// Standard input read through the C library's buffer, byte by byte, after
// the bytes `ahead` that were read to tell something (at its start, how it
// is encoded; at a 0x1A, whether the input ends there).
class StreamBytes {
public:
    int peek()
    {
        if (at_ < ahead_.size())
            return static_cast<unsigned char>(ahead_[at_]);
        int c = in_peek();
        return c == dos_end ? at_dos_end() : c;
    }
    int next()
    {
        if (at_ < ahead_.size())
            ++at_;
        else
            in_take();
        return peek();
    }

    // Once, before the first word: a UTF-8 byte-order mark (EF BB BF), which
    // editors put at the start of a file, is dropped; a UTF-16 one (FF FE,
    // FE FF) is kept to be refused. Only the bytes that could begin a mark
    // are read, so that no read waits for more than the input has.
    void start()
    {
        if (started_)
            return;
        started_ = true;
        static const std::string marks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
        auto begins_mark = [&] {
            for (const std::string& mark : marks)
                if (mark.compare(0, ahead_.size(), ahead_) == 0)
                    return true;
            return false;
        };
        while (ahead_.size() < 3) {
            int c = in_peek();
            if (c == EOF)
                break;
            ahead_.push_back(static_cast<char>(c));
            if (!begins_mark()) {
                ahead_.pop_back(); // left in the stream
                break;
            }
            in_take();
            if (ahead_ == marks[0]) {
                ahead_.clear();
                break;
            }
            if (ahead_ == marks[1] || ahead_ == marks[2])
                break;
        }
    }

    // The UTF-16 byte-order mark the input starts with, as the refusal names
    // it, or nullptr.
    const char* utf16_mark() const
    {
        return ahead_ == "\xFF\xFE" ? "FF FE" : ahead_ == "\xFE\xFF" ? "FE FF" : nullptr;
    }

private:
    // At a 0x1A of standard input: with nothing after it but white space and
    // more 0x1A, the input ends there, as Windows reads a file in text mode
    // on every platform alike. Else it is a byte like any other (a word that
    // holds it is refused), and what was read to tell comes again: each run
    // of white space as one blank, which separates the words as well. Past
    // 64 KiB of it only words that are never read are dropped: the first
    // holds the 0x1A, and its refusal ends the run.
    int at_dos_end()
    {
        std::string seen;
        int c;
        while ((c = in_peek()) == dos_end || (c != EOF && is_word_space(c))) {
            char b = c == dos_end ? static_cast<char>(dos_end) : ' ';
            if (seen.size() < (1 << 16) && !(b == ' ' && !seen.empty() && seen.back() == ' '))
                seen.push_back(b);
            in_take();
        }
        if (c == EOF)
            return EOF;
        ahead_ = std::move(seen);
        at_ = 0;
        return dos_end;
    }

    // The byte of standard input at hand, read once (EOF at its end, which
    // is not read past).
    int in_peek()
    {
        if (!held_) {
            byte_ = std::getc(stdin);
            held_ = true;
        }
        return byte_;
    }
    void in_take()
    {
        if (in_peek() != EOF)
            held_ = false;
    }

    int byte_ = EOF;
    bool held_ = false;
    std::string ahead_;
    std::size_t at_ = 0;
    bool started_ = false;
};

StreamBytes stream;

// The next word of piped input into `word`; false at the end of input. At
// most max_word bytes are kept: an endless word (say, from /dev/zero) is cut
// there instead of filling the memory, and refused as it cannot be a number.
bool next_word(StreamBytes& in, std::string& word)
{
    int c = in.peek();
    while (c != EOF && is_word_space(c))
        c = in.next();
    if (c == EOF)
        return false;
    while (c != EOF && !is_word_space(c) && word.size() <= max_word) {
        word.push_back(static_cast<char>(c));
        c = in.next();
    }
    return true;
}


// Why standard input could not be read, when it could not: its end came
// from an error (standard input a directory, say), not from its last byte.
std::string read_failure()
{
    int error = errno;
    if (!std::ferror(stdin))
        return "";
    std::string text = "No se pudo leer la entrada: ";
    switch (error) {
    case EISDIR:
        return text + "es un directorio.";
    case EIO:
        return text + "error de entrada/salida.";
    case EBADF:
        return text + "no esta abierta.";
    default: {
        char number[32];
        std::snprintf(number, sizeof number, "error %d del sistema.", error);
        return text + number;
    }
    }
}

// A word of UTF-16 text read as bytes: a NUL between its characters, and a
// number without them.
bool looks_utf16(std::string_view word)
{
    if (word.find('\0') == std::string_view::npos)
        return false;
    std::string bytes;
    for (char c : word)
        if (c != '\0')
            bytes.push_back(c);
    double v = 0;
    return !bytes.empty() && real_word(bytes, v) != Word::not_number;
}

// A refused word is shown as typed where the screen shows the program's
// Latin-1 widened to UTF-8: typed at a UTF-8 terminal.
bool shown_utf8()
{
    return keyboard() && out_terminal && terminal_utf8();
}

// The limits as the refusals write them.
static_assert(max_word == 1048576 && most_line == 4095);

// The refusal's text for a word that is not a number of the kind asked
// (`kind` is " entero" or ""): too long to be read whole, a number beyond
// what the kind holds (`range`, when it is one), or no number at all.
std::string not_taken(std::string_view word, const char* kind, const char* range)
{
    if (looks_utf16(word))
        return "La entrada parece UTF-16 (un byte 0 entre las cifras): guardela como UTF-8 o Latin-1.";
    std::string text = "Dato no valido: \"";
    text += shown_word(word, shown_utf8());
    text += '"';
    if (word.size() > max_word) {
        text += " pasa de 1048576 caracteres.";
    } else if (range) {
        text += " esta fuera de rango (";
        text += range;
        text += ").";
    } else {
        text += " no es un numero";
        text += kind;
        text += '.';
    }
    return text;
}

// The word as a number of its kind that keeps its range or rule: true, with
// the value stored, or false and the refusal's message.
bool check_int(const std::string& word, int& value, std::string& refusal, IntRange range)
{
    int v = 0;
    Word w = int_word(word, v);
    if (w != Word::number) {
        refusal = not_taken(word, " entero", w == Word::beyond ? "de -2147483648 a 2147483647" : nullptr);
        return false;
    }
    if (v < range.least || v > range.most) {
        refusal = range.refusal;
        return false;
    }
    value = v;
    return true;
}

// The user's decimal separator is the comma, asked of the platform once.
bool user_comma()
{
    static const bool comma = decimal_comma();
    return comma;
}

// The word as a real as the user writes it: true with its value and
// figures; else false and the refusal's message. A word taken with a decimal
// comma becomes the same number with a point, as a link keeps it.
bool typed_real(std::string& word, TypedReal& value, std::string& refusal)
{
    std::string as_point, why;
    // The locale is asked only of a word with a comma.
    bool comma = word.find(',') != std::string::npos && user_comma();
    switch (comma_word(word, comma, as_point, why)) {
    case Comma::none:
        break;
    case Comma::decimal:
        word = as_point;
        break;
    case Comma::refused:
        refusal = looks_utf16(word) ? not_taken(word, "", nullptr)
                                    : "Dato no valido: \"" + shown_word(word, shown_utf8()) + '"' + why;
        return false;
    }
    double v = 0;
    Word w = real_word(word, v);
    if (w != Word::number) {
        refusal = not_taken(word, "", w == Word::beyond ? "de -1.797693e+308 a 1.797693e+308" : nullptr);
        return false;
    }
    value.value = v;
    real_figures(word, value.last, value.significant);
    return true;
}

// The message on a row of its own, a line end, and the wait for a key: the
// run is over, and main returns console_refused().
void refuse(const char* message)
{
    write_refusal(message);
    console_out << '\n';
    wait_key();
}

// The entries' words: the keyboard's while standard input is one, else the
// stream's.
struct InputWords {
    KeyboardInput* keys = ::keyboard();

    bool keyboard() const { return keys != nullptr; }
    bool start()
    {
        stream.start();
        const char* mark = stream.utf16_mark();
        if (!mark)
            return true;
        std::string text = std::string("La entrada esta en UTF-16 (marca ") + mark + "): guardela como UTF-8 o Latin-1.";
        refuse(text.c_str());
        return false;
    }
    void mark() { keys->mark(); }
    const std::string& typed() const { return keys->typed(); }
    bool read(std::string& word) { return keys ? keys->read(word) : next_word(stream, word); }
    bool take_too_long() { return keys->take_too_long(); }
    std::string drop_ahead() { return keys->drop_ahead(); }
    std::string failure() { return read_failure(); }
};

// The entry as the platform draws it, and what every platform writes alike:
// a refusal in a file, and one that ends the run.
struct PlatformView : EntryDrawer {
    void note(const char* message)
    {
        write_refusal(message);
        console_out << '\n';
    }
    void end_run(const char* message) { refuse(message); }
};
static_assert(EntryWords<InputWords> && EntryView<PlatformView>);

bool read_entry(WordCheck check)
{
    InputWords in;
    PlatformView view;
    return take_entry(in, view, check);
}

} // namespace

bool read_int(int& value, IntRange range)
{
    return read_entry([&](std::string& word, std::string& refusal) {
        return check_int(word, value, refusal, range);
    });
}

bool read_real(double& value, Rule<double> rule)
{
    return read_entry([&](std::string& word, std::string& refusal) {
        TypedReal v;
        if (!typed_real(word, v, refusal))
            return false;
        if (const char* broken = rule(v.value)) {
            refusal = broken;
            return false;
        }
        value = v.value;
        return true;
    });
}

bool read_real(TypedReal& value, Rule<TypedReal> rule)
{
    return read_entry([&](std::string& word, std::string& refusal) {
        TypedReal v;
        if (!typed_real(word, v, refusal))
            return false;
        if (const char* broken = rule(v)) {
            refusal = broken;
            return false;
        }
        value = v;
        return true;
    });
}

bool read_count(int most, const char* what, int& value)
{
    std::string refusal = "El programa admite a lo sumo " + std::to_string(most) + ' ' + what + '.';
    return read_int(value, {INT_MIN, most, refusal.c_str()});
}
