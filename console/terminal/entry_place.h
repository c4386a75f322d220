// Where the entry being read began on the terminal: set by entry_begin
// before each attempt, followed by the line reader when the terminal is
// resized or the program continued, and used to erase a refused entry.
#pragma once

struct EntryPlace {
    int column = 0;    // on its row
    int unwrapped = 0; // counted without wrapping from the row's start
    int width = 80;    // the terminal's width
};

extern EntryPlace entry_place;
