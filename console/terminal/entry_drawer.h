// How an entry is drawn on a terminal driven by escape sequences, POSIX's
// and the page's: the drawer that entries/ asks to draw each attempt at an
// entry (every way of drawing it is in entry_view.cpp). windows/ has a file
// of the same name for the console's.
#pragma once

#include <string_view>

class EntryDrawer {
public:
    // The keyboard's screen is a terminal (standard output is one).
    bool terminal() const;
    // An entry can be erased in place there: not on a terminal that takes no
    // escape sequences, where it is asked again on a row of its own.
    bool erases() const;

    // Before each attempt: the cursor stands right after the prompt.
    void begin();
    // The entry took `word` (the page keeps it for its link).
    void taken(std::string_view word);
    // The cursor back to where the entry began, everything from there to
    // the end of the screen blank: the echo of `typed` and any message.
    void erase(std::string_view typed);
    // The refusal on the row below the prompt, the cursor back after it.
    void note_below(const char* message);
    // `typed` as the terminal echoed it: the screen as if typed right at once.
    void retype(std::string_view typed);
    // Where the entry cannot be erased: the message on a row of its own,
    // then the prompt again on the row below.
    void note_again(const char* message);
};
