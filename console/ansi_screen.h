// The screen services on a terminal driven by ANSI escape sequences: a POSIX
// terminal, and the terminal of the web page. The platform's side provides
// what differs (which streams are terminals, the width, reading the keyboard,
// the wait for a key).
#pragma once

// The wait's prompt; the cursor stays after its trailing space.
extern const char wait_prompt[];

// std::cout through the column tracker, and, when `utf8`, the Latin-1
// widening before it. Called once when standard output is a terminal.
void start_terminal_output(bool utf8);

// The terminal's width in columns; each ANSI platform provides it.
int terminal_width();
