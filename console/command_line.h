// The command line. A run without arguments is the dialogue; --help and
// --version are what package users expect, and no dialogue can reach them;
// --pasos is the dialogue with the method's steps after the report.
#pragma once

// Call right after console_start. No argument: returns false. "--pasos"
// alone: returns true. "--help": writes `help` (Latin-1, shown as UTF-8
// where the terminal wants it) and exits with 0. "--version": writes
// "<program> (numconsole) <version>" and exits with 0. Each option stands
// alone: anything else (another argument, an option given twice, two of
// them) is one line on standard error naming the first argument that is not
// an option alone, nothing on standard output, and status 2.
bool command_line(int argc, char** argv, const char* help);
