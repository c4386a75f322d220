// Entries typed at a keyboard. When standard input is a terminal (a console
// on Windows), std::cin reads through KeyboardInput, which keeps what was
// typed for the current entry; a refused entry is then erased and asked
// again instead of ending the run.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

// Standard input as the keyboard hands it over: a line (or a word) per
// read. What was read since mark() is what was echoed after the prompt.
class KeyboardInput : public std::streambuf {
public:
    void mark() { typed_.clear(); }
    const std::string& typed() const { return typed_; }

    // Drops what is left of the current line, its line end included, without
    // waiting for more.
    void drop_line();

    // The byte at hand (eof at the end of input), and the one after it: as
    // sgetc and snextc, but an empty buffer is filled by a direct call. In
    // the web page the read waits for the page's keyboard, and the web build
    // instruments only direct calls for that wait: none between main and the
    // read may be virtual.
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

    // A terminal hands over at most one line of 4095 bytes and its line end.
    char buf_[4096];
    std::string typed_;
};

// Makes std::cin read through the keyboard's buffer; console_start calls it
// when standard input is a terminal. (Nothing then needs std::cin's tie: the
// reader flushes standard output itself.)
void use_keyboard();

// The keyboard's buffer while standard input is one, or nullptr.
KeyboardInput* keyboard();

// ---- what each platform provides --------------------------------------------

// One read from the keyboard: at most a line; 0 at the end of input.
// Standard output is flushed before the read waits, so the prompt shows.
std::size_t read_keyboard(char* buf, std::size_t size);

// The entry refused its word: the rest of the line it came from is not read
// (where the platform splits a line into words itself).
void keyboard_drop_line();

// The ones below only when standard output is a terminal too.

// Whether a refused entry can be erased in place: not on a terminal that
// takes no escape sequences.
bool screen_erases();

// Where it cannot: the message on a row of its own, then the prompt again on
// the row below, where the entry is typed again.
void note_again(const char* message);

// The four below only where the screen erases.

// Called before each attempt at an entry (on any terminal): the cursor
// stands right after the prompt, where the entry's echo begins.
void entry_begin();

// Cursor back to where the entry began, and everything from there to the end
// of the screen blank: the echo of `typed` and any message below it.
void erase_entry(std::string_view typed);

// "\n\t\t" and the message on the line below the prompt, then the cursor
// back to where the entry began.
void note_below(const char* message);

// Write `typed` as the terminal echoed it: the screen is then the same as
// when the entry was typed right at once.
void retype(std::string_view typed);
