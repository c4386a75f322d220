// The terminal's modes during the dialogue. While the keyboard and the
// screen are both the terminal, the dialogue runs in one mode:
// non-canonical, no echo, one byte at a time; the keyboard's signals still
// work. The line editor echoes each entry when it reads it. On a terminal
// that takes no escape sequences the entries keep its own line mode, and
// only the wait for a key takes that mode, while it waits. Every way out
// gives the user's modes back: the end of the run, exit(), a signal that
// ends the program (signals.cpp), and a stop, after which a continue takes
// the dialogue's mode again.
#pragma once

#include <string>

// Saves the user's modes and catches the signals; with `editing`, takes the
// dialogue's mode at once and starts the line editor. Nothing when standard
// input is not a terminal after all.
void start_dialogue(bool utf8, bool editing);

// The end of the dialogue, by any path: the user's modes, the user's handlers.
void end_dialogue();

// The keyboard and the screen are the terminal, until the end.
bool in_dialogue();

// The terminal is in the dialogue's mode now.
bool in_dialogue_mode();

// The dialogue's mode, wanted from now on (a continue takes it again).
void take_dialogue_mode();

// The user's modes, no longer wanted (the wait for a key in line mode is over).
void leave_dialogue_mode();

// For the signal handlers, and async-signal-safe as they are: the user's
// modes back for a moment (the dialogue's still wanted), and whether a
// continue should take the dialogue's mode again.
void restore_modes();
bool dialogue_mode_wanted();

// Line mode's entries (a terminal that takes no escapes): wanted, taken
// again after a continue, and the line typed so far held at a stop, then
// taken by the entry (take_held_line, outside the handlers).
bool line_entries_wanted();
void take_line_mode();
void hold_typed_line();
std::string take_held_line();

// The colours the program set, for every way out (see colours_set): off
// after the last output, and on again after a stop, once continued in the
// foreground. Async-signal-safe.
void attributes_off();
void attributes_on_again();
