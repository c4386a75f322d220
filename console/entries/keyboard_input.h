// Entries typed at a keyboard. When standard input is a terminal (a console
// on Windows), the entries are read through KeyboardInput, which keeps what
// was typed for the current entry; a refused entry is then erased and asked
// again instead of ending the run.
#pragma once

#include "platform.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

// Standard input as the keyboard hands it over: a line (or a word) per
// read. What was read since mark() is what was echoed after the prompt.
class KeyboardInput {
public:
    void mark() { typed_.clear(); }
    const std::string& typed() const { return typed_; }

    // The keyboard's last line was too long to be kept whole: the end of
    // input that peek() gave was that line, dropped, not the input's end.
    // Asking clears it.
    bool take_too_long() { return std::exchange(too_long_, false); }

    // Drops whatever was typed ahead, this buffer's and the platform's: the
    // rest of the current line and every line after it. Gives the sentence
    // a refusal ends with to say how much ("" when nothing was).
    std::string drop_ahead();

    // The byte at hand (EOF at the end of input), and the one after it; an
    // empty buffer is filled by a direct call. In the web page the read
    // waits for the page's keyboard, and the web build instruments only
    // direct calls for that wait: none between main and the read may be
    // virtual (docs/developing.md, "The web build's constraints").
    int peek() { return at_ < end_ ? static_cast<unsigned char>(buf_[at_]) : fill(); }
    int next()
    {
        if (peek() == EOF)
            return EOF;
        ++at_;
        return peek();
    }

private:
    int fill();

    // A terminal hands over at most one line of most_line bytes and its line
    // end.
    char buf_[most_line + 1];
    std::size_t at_ = 0, end_ = 0; // the bytes of buf_ not yet read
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
