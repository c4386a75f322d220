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

// The terminal's mode: the user's own; the entries in the terminal's own
// line mode (the user's, but a stop keeps the line typed so far: NOFLSH);
// or keys, non-canonical with no echo, one byte at a time (the line
// editor's, and the wait for a key's).
enum class Mode : int { user, line, keys };

// Saves the user's modes and catches the signals; the entries' mode wanted
// and taken at once: keys with `editing` (and the line editor started),
// else line. Nothing when standard input is not a terminal after all.
void start_dialogue(bool utf8, bool editing);

// The end of the dialogue, by any path: the user's modes, the user's handlers.
void end_dialogue();

// The mode the dialogue wants now (the user's outside it, before its start
// and after its end), and the one the terminal is in now (the user's for a
// moment in a signal's handler). Async-signal-safe.
Mode wanted_mode();
Mode current_mode();

// The wait for a key: keys wanted and taken from now on, then the entries'
// mode again.
void want_keys();
void want_entries_mode();

// For the signal handlers, and async-signal-safe as they are: the user's
// modes back for a moment (the wanted one unchanged); the wanted mode taken
// again after a continue (false when the user's is wanted).
void restore_modes();
bool take_wanted_mode();

// In a stop's handler, at an entry in line mode: the line typed so far held
// (read from the terminal, so that the shell does not get it), and given to
// the entry after the continue (take_held_line, outside the handlers).
void hold_typed_line();
std::string take_held_line();

// The colours the program set, for every way out (see colours_set): off
// after the last output, and on again after a stop, once continued in the
// foreground. Async-signal-safe.
void attributes_off();
void attributes_on_again();
