// What the code of terminal/ asks of its host, the two platforms whose
// terminal is driven by escape sequences: POSIX (posix/) and the page (web/).
// Each meets it in files of the same names: keyboard.cpp (the keys, the
// lines kept, a refusal) and streams.cpp (the width); the keys' events come from
// POSIX's signals.cpp and from the page's keyboard.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The terminal's width in columns.
int terminal_width();

// The keyboard's bytes: > 0 bytes read; 0 none within `wait_ms` (-1 waits
// for them) or a signal came first; -1 the end of input.
long read_keys(char* buf, std::size_t size, int wait_ms);

// What happened since the last call: the program was stopped and continued,
// the terminal was resized.
struct KeyEvents {
    static constexpr unsigned continued = 1, resized = 2;
};
unsigned take_key_events();


// A terminal's own line mode, after a stop and a continue: what was typed of
// the entry's line before the stop, which the terminal no longer holds (""
// where nothing was, and in the page, which has no line mode).
std::string keys_held_at_stop();

// ---- what a host that keeps the run's words and table has ----
// The page keeps what a run's entries took, its lines and its table of steps
// (for its link, the Up key of its later runs, its plot, CSV and screen
// reader): its build defines TERMINAL_KEEPS_RUN as 1. A terminal's host keeps
// none of it, and the terminal's code does not call these there.
#ifndef TERMINAL_KEEPS_RUN
#define TERMINAL_KEEPS_RUN 0
#endif
#if TERMINAL_KEEPS_RUN
// A line entered, for the Up key of later runs.
void keep_line(std::string_view line);
// An entry took `word`; `prompt` is its row's text before it.
void entry_taken(std::string_view word, std::string_view prompt);
// The entry asked by `prompt` was refused with `message` (Latin-1), shown
// below it.
void entry_note(const char* message, std::string_view prompt);
// The rows of the table of steps as the terminal got them (see table_row in
// platform.h), and its end.
void table_data(std::string_view text, const std::size_t* ends, std::size_t fields, bool header);
void table_data_end();
#endif

// An entry refused the word typed, and what was typed ahead has been read
// and dropped: keys the host types for the user (the page: a link's words)
// stop there, and what a terminal's line mode still holds of a line typed
// ahead is dropped too; the user types from that entry on.
void entry_refused();
