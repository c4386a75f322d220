// The command line. A run without arguments is the dialogue; --help and
// --version are what package users expect, and no dialogue can reach them;
// --pasos is the dialogue with the method's steps after the report, --error
// with an estimate of the result's error.
#pragma once

// What the command line asks for: the dialogue, or an end with its status.
struct CommandLine {
    bool dialogue; // the dialogue runs
    bool pasos;    // with the steps
    bool error;    // with the estimate of the error
    int status;    // when it does not: 0 after --help or --version, 2 else
};

// No argument: the dialogue. "--pasos", "--error" or both, in either order:
// the dialogue with the steps, the estimate or both.
// "--help": writes `help` (Latin-1, in the locale's character set) and ends
// with 0. "--version": writes "<program> (numconsole) <version>" and ends
// with 0. Anything else (another argument, an option given twice, --help or
// --version with another) is one line on standard error naming the
// first argument that is not taken, nothing on standard output,
// and status 2.
CommandLine command_line(int argc, char** argv, const char* help);
