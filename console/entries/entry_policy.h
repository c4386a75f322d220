// What becomes of an entry's word: taken, refused and asked again, or the end
// of the run. The policy alone: where the words come from and how an entry
// is drawn are its two parameters, so that a test drives it with fakes.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

// The check of an entry's word: true, with the value stored, when the word
// is one (and the word as the entry took it: a decimal comma made a point);
// else false and the refusal's message. It refers to the caller's
// function object, so that one reading function serves every kind of entry
// (in the page, each copy of a function that waits for the keyboard costs
// the program's size).
class WordCheck {
public:
    template <class F>
    WordCheck(const F& f)
        : f_(&f), call_([](const void* f, std::string& word, std::string& refusal) {
              return (*static_cast<const F*>(f))(word, refusal);
          })
    {
    }
    bool operator()(std::string& word, std::string& refusal) const { return call_(f_, word, refusal); }

private:
    const void* f_;
    bool (*call_)(const void*, std::string&, std::string&);
};

constexpr const char* input_ended = "Faltan datos: la entrada termino antes de tiempo.";
constexpr const char* line_too_long_refusal = "Dato no valido: la linea pasa de 4095 caracteres.";

// What an entry reads its words from: keyboard() (a keyboard, not a pipe or
// a file), start() (the start of piped input, false when it is refused),
// mark() and typed() (what was typed since), read(word), take_too_long()
// (the keyboard's last line was too long to keep), drop_ahead() (what was
// typed ahead dropped, and a sentence that says how much, or ""), failure()
// (why piped input could not be read, or "").
template <class W>
concept EntryWords = requires(W in, const W& seen, std::string& word) {
    { seen.keyboard() } -> std::same_as<bool>;
    { in.start() } -> std::same_as<bool>;
    in.mark();
    { seen.typed() } -> std::convertible_to<std::string_view>;
    { in.read(word) } -> std::same_as<bool>;
    { in.take_too_long() } -> std::same_as<bool>;
    { in.drop_ahead() } -> std::convertible_to<std::string>;
    { in.failure() } -> std::convertible_to<std::string>;
};

// What draws an entry: terminal() and erases() (the keyboard's screen is a
// terminal, and one where an entry can be erased in place); begin() before
// each attempt; taken(word); erase(typed), note_below(message) and
// retype(typed) where the screen erases; note_again(message) on a terminal
// in its own line mode; note(message) with the output a file; end_run(message),
// which ends the run with it.
template <class V>
concept EntryView = requires(V view, const V& seen, std::string_view text, const char* message) {
    { seen.terminal() } -> std::same_as<bool>;
    { seen.erases() } -> std::same_as<bool>;
    view.begin();
    view.taken(text);
    view.erase(text);
    view.note_below(message);
    view.retype(text);
    view.note_again(message);
    view.note(message);
    view.end_run(message);
};

// One entry, checked by `check`. From a pipe or a file a refused word ends
// the run; at the keyboard its message is shown and the same entry is read
// again, as often as needed, and whatever was typed or pasted ahead of the
// refused word (the rest of its line, the lines after it) is dropped, not
// read into the next entries: the message says how much. A keyboard's line
// too long to be kept whole is refused too. False when the run is over (a
// refusal, or the end of input). Both are called directly, templates, not
// interfaces (the web build waits at the keyboard only through direct
// calls).
template <EntryWords Words, EntryView View>
bool take_entry(Words& in, View& view, const WordCheck& check)
{
    bool keys = in.keyboard();
    bool terminal = keys && view.terminal();
    bool screen = terminal && view.erases();
    bool shown = false; // a refusal stands below the prompt
    if (!keys && !in.start())
        return false;
    for (;;) {
        if (keys)
            in.mark();
        if (terminal)
            view.begin();
        std::string word;
        std::string refusal;
        if (in.read(word)) {
            if (check(word, refusal)) {
                if (keys)
                    view.taken(word);
                if (shown) {
                    view.erase(in.typed());
                    view.retype(in.typed());
                }
                return true;
            }
        } else if (keys && in.take_too_long()) {
            refusal = line_too_long_refusal;
        } else {
            if (shown) // the last message makes way for this one
                view.erase(in.typed());
            std::string failure = keys ? "" : in.failure();
            view.end_run(failure.empty() ? input_ended : failure.c_str());
            return false;
        }
        if (!keys) {
            view.end_run(refusal.c_str());
            return false;
        }
        refusal += in.drop_ahead();
        if (screen) {
            view.erase(in.typed());
            view.note_below(refusal.c_str());
            shown = true;
        } else if (terminal) {
            view.note_again(refusal.c_str());
        } else {
            view.note(refusal.c_str());
        }
    }
}
