// Where the entry being read began on the terminal: set by entry_begin
// before each attempt (and again when the screen is written again after a
// resize or a continue), and used to erase a refused entry.
#pragma once

#include <string_view>

struct EntryPlace {
    int column = 0; // on its row
    int width = 80; // the terminal's width
    // Where rows break between words: the word was shown from the start of
    // the row below the prompt's, the rest of the prompt's row blanked.
    bool moved_down = false;
};

extern EntryPlace entry_place;

// The word the entry took, as the screen shows it (its end, where it is
// longer than its row): the line editor's, until the next entry is read.
std::string_view shown_entry();
