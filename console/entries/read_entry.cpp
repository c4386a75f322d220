// Reading the entries from standard input: one word each, refused words
// asked again at the keyboard, and the run ended by them elsewhere.
#include "interface/entry.h"

#include "entries/keyboard_input.h"
#include "interface/screen.h"
#include "run/platform.h"

#include <iostream>
#include <string>

namespace {

// White space between words, as in the "C" locale.
bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Standard input read through its buffer, byte by byte.
struct StreamBytes {
    std::streambuf* in;
    int peek() { return in->sgetc(); }
    int next() { return in->snextc(); }
};

// The next word of `in` into `word`; false at the end of input. At most
// max_word bytes are kept: an endless word (say, from /dev/zero) is cut there
// instead of filling the memory, and refused as it cannot be a number.
template <class Bytes>
bool next_word(Bytes& in, std::string& word)
{
    using traits = std::streambuf::traits_type;
    int c = in.peek();
    while (!traits::eq_int_type(c, traits::eof()) && is_space(c))
        c = in.next();
    if (traits::eq_int_type(c, traits::eof()))
        return false;
    while (!traits::eq_int_type(c, traits::eof()) && !is_space(c) && word.size() <= max_word) {
        word.push_back(traits::to_char_type(c));
        c = in.next();
    }
    return true;
}

// The next word of standard input: from the keyboard's own buffer when it is
// one (see KeyboardInput::peek), else through std::cin's.
bool next_word(KeyboardInput* keys, std::string& word)
{
    if (keys)
        return next_word(*keys, word);
    StreamBytes in{std::cin.rdbuf()};
    return next_word(in, word);
}

// The limits as the refusals write them.
static_assert(max_word == 1048576 && most_line == 4095);

// The refusal's text for a word that is not a number of the kind asked
// (`kind` is " entero" or ""): too long to be read whole, a number beyond
// what the kind holds (`range`, when it is one), or no number at all.
std::string not_taken(std::string_view word, const char* kind, const char* range)
{
    std::string text = "Dato no valido: \"";
    text += shown_word(word, keyboard() && out_terminal && terminal_utf8());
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
bool check_int(std::string_view word, int& value, std::string& refusal, IntRange range)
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

bool check_real(std::string_view word, double& value, std::string& refusal, Rule<double> rule)
{
    double v = 0;
    Word w = real_word(word, v);
    if (w != Word::number) {
        refusal = not_taken(word, "", w == Word::beyond ? "de -1.797693e+308 a 1.797693e+308" : nullptr);
        std::string suggestion = decimal_point_hint(word);
        if (!suggestion.empty()) {
            refusal += " El separador decimal es el punto: ";
            refusal += suggestion;
        }
        return false;
    }
    if (const char* broken = rule(v)) {
        refusal = broken;
        return false;
    }
    value = v;
    return true;
}

// "\n\t\t", the message and a line end, and the wait for a key: the run is
// over, and main returns console_refused().
void refuse(const char* message)
{
    std::cout << "\n\t\t" << message << '\n';
    wait_key();
}

// The check of an entry's word: true, with the value stored, when the word
// is one; else false and the refusal's message. It refers to the caller's
// function object, so that one reading function serves every kind of entry
// (in the page, each copy of a function that waits for the keyboard costs
// the program's size).
class WordCheck {
public:
    template <class F>
    WordCheck(const F& f)
        : f_(&f), call_([](const void* f, std::string_view word, std::string& refusal) {
              return (*static_cast<const F*>(f))(word, refusal);
          })
    {
    }
    bool operator()(std::string_view word, std::string& refusal) const { return call_(f_, word, refusal); }

private:
    const void* f_;
    bool (*call_)(const void*, std::string_view, std::string&);
};

// One entry, checked by `check`. From a pipe or a file a refused word ends
// the run; at the keyboard its message is shown and the same entry is read
// again, as often as needed, and the rest of the line that held it is
// dropped. A keyboard's line too long to be kept whole is refused too. False
// when the run is over (a refusal, or the end of input).
bool read_entry(WordCheck check)
{
    KeyboardInput* keys = keyboard();
    bool terminal = keys && out_terminal;
    bool screen = terminal && screen_erases();
    bool shown = false; // a refusal stands below the prompt
    for (;;) {
        if (keys)
            keys->mark();
        if (terminal)
            entry_begin();
        std::string word;
        std::string refusal;
        if (next_word(keys, word)) {
            if (check(word, refusal)) {
                if (keys)
                    entry_taken(word);
                if (shown) {
                    erase_entry(keys->typed());
                    retype(keys->typed());
                }
                return true;
            }
        } else if (keys && keys->take_too_long()) {
            refusal = "Dato no valido: la linea pasa de 4095 caracteres.";
        } else {
            if (shown) // the last message makes way for this one
                erase_entry(keys->typed());
            refuse("Faltan datos: la entrada termino antes de tiempo.");
            return false;
        }
        if (!keys) {
            refuse(refusal.c_str());
            return false;
        }
        keys->drop_line();
        if (screen) {
            erase_entry(keys->typed());
            note_below(refusal.c_str());
            shown = true;
        } else if (terminal) {
            note_again(refusal.c_str());
        } else {
            std::cout << "\n\t\t" << refusal << '\n';
        }
    }
}

} // namespace

bool read_int(int& value, IntRange range)
{
    return read_entry([&](std::string_view word, std::string& refusal) {
        return check_int(word, value, refusal, range);
    });
}

bool read_real(double& value, Rule<double> rule)
{
    return read_entry([&](std::string_view word, std::string& refusal) {
        return check_real(word, value, refusal, rule);
    });
}

bool read_count(int most, const char* what, int& value)
{
    std::string refusal = "El programa admite a lo sumo " + std::to_string(most) + ' ' + what + '.';
    return read_int(value, {INT_MIN, most, refusal.c_str()});
}
