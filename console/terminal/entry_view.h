// The entry on a terminal driven by escape sequences, and every way it is
// drawn (entry_view.cpp): as it is typed, after a refusal, once taken, again
// after a resize or a continue, and what the terminal's own line mode
// echoed. The shared entry calls of platform.h (entry_begin, erase_entry,
// note_below, note_again, retype) are drawn there too.
#pragma once

#include <string_view>

class LineEditor;

// Where the entry being read began on the terminal: set by entry_begin
// before each attempt (and again when the screen is written again after a
// resize or a continue), and used to erase a refused entry.
struct EntryPlace {
    int column = 0; // on its row
    int width = 80; // the terminal's width
    // Where rows break between words: the word was shown from the start of
    // the row below the prompt's, the rest of the prompt's row blanked.
    bool moved_down = false;
};

extern EntryPlace entry_place;

// The editor has given the entry its word: the view keeps it as the screen
// shows it (its end, where it is longer than its row), and where it stands.
void entry_given(const LineEditor& editor);

// While the entry is typed: what the line editor drew, written as it drew it.
void entry_typing(std::string_view drawn);

// The screen has been written again up to the entry's prompt: the entry
// being typed drawn again from the prompt's new place, with a refusal's
// message below it, its cursor where it was.
void entry_redraw(LineEditor& editor);

// The terminal's own line mode, continued after a stop: the prompt's row
// again, on a row of its own, and `held`, what was typed of the entry before.
void entry_after_stop(std::string_view held);

// What the terminal's own line mode echoed of the entry, where the cursor was.
void entry_echoed(std::string_view line);
