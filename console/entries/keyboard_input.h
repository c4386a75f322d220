// Entries typed at a keyboard. When standard input is a terminal (a console
// on Windows), std::cin reads through KeyboardInput, which keeps what was
// typed for the current entry; a refused entry is then erased and asked
// again instead of ending the run.
#pragma once

#include "platform.h"

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

// Standard input as the keyboard hands it over: a line (or a word) per
// read. What was read since mark() is what was echoed after the prompt.
class KeyboardInput : public std::streambuf {
public:
    void mark() { typed_.clear(); }
    const std::string& typed() const { return typed_; }

    // The keyboard's last line was too long to be kept whole: the end of
    // input that peek() gave was that line, dropped, not the input's end.
    // Asking clears it.
    bool take_too_long() { return std::exchange(too_long_, false); }

    // Drops what is left of the current line, its line end included, without
    // waiting for more.
    void drop_line();

    // The byte at hand (eof at the end of input), and the one after it: as
    // sgetc and snextc, but an empty buffer is filled by a direct call. In
    // the web page the read waits for the page's keyboard, and the web build
    // instruments only direct calls for that wait: none between main and the
    // read may be virtual (docs/developing.md, "The web build's constraints").
    int_type peek() { return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : fill(); }
    int_type next()
    {
        if (traits_type::eq_int_type(peek(), traits_type::eof()))
            return traits_type::eof();
        gbump(1);
        return peek();
    }

protected:
    int_type underflow() override { return fill(); }

private:
    int_type fill();

    // A terminal hands over at most one line of most_line bytes and its line
    // end.
    char buf_[most_line + 1];
    std::string typed_;
    bool too_long_ = false;
};

// Makes std::cin read through the keyboard's buffer; console_open calls it
// when standard input is a terminal. (Nothing then needs std::cin's tie: the
// reader flushes standard output itself.)
void use_keyboard();

// The keyboard's buffer while standard input is one, or nullptr.
KeyboardInput* keyboard();
