// Entries typed at a keyboard. When standard input is a terminal (a console
// on Windows), the entries are read through KeyboardInput, which keeps what
// was typed for the current entry; a refused entry is then erased and asked
// again instead of ending the run.
#pragma once

#include "platform.h"

#include <string>
#include <string_view>
#include <utility>

// Standard input as the keyboard hands it over: the entries' words, each
// split once, by the line editor or here from a line. What was handed over
// since mark() is what was echoed after the prompt.
class KeyboardInput {
public:
    void mark() { typed_.clear(); }
    const std::string& typed() const { return typed_; }

    // The next word: the next of the line at hand, else the keyboard's
    // next word or the first of its next line; false at the end of input,
    // or where the keyboard's line was too long to be kept (take_too_long()
    // says so, and asking clears it). The read waits for the page's keyboard
    // in the web page, which the web build instruments only through direct
    // calls: none between main and the read may be virtual
    // (docs/developing.md, "The web build's constraints").
    bool read(std::string& word);
    bool take_too_long() { return std::exchange(too_long_, false); }

    // Drops whatever was typed ahead, this buffer's and the platform's: the
    // rest of the current line and every line after it. Gives the sentence
    // a refusal ends with to say how much ("" when nothing was).
    std::string drop_ahead();

private:
    std::string line_; // what is left of the line at hand, for the next entries
    std::string typed_;
    bool too_long_ = false;
};

// The keyboard's buffer while standard input is one, or nullptr.
KeyboardInput* keyboard();

// What was dropped after a refused word, as the refusal says it: `line` the
// rest of its line, `later` what was typed or pasted after that line, as
// typed (its escape sequences are no data). "Se descarto lo que seguia: 7
// datos en 4 lineas." ("" when there was no word).
std::string dropped_note(std::string_view line, std::string_view later);
