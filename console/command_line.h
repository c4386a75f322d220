// The command line. A run without arguments is the dialogue; the two
// options are what package users expect, and no dialogue can reach them.
#pragma once

// Call right after console_start. No argument: returns. "--help": writes
// `help` (Latin-1, shown as UTF-8 where the terminal wants it) and exits with
// 0. "--version": writes "<program> (numconsole) <version>" and exits with 0.
// Anything else: one line on standard error naming the argument, nothing on
// standard output, and status 2.
void command_line(int argc, char** argv, const char* help);
