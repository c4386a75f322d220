// The command line read, for console_open.
#pragma once

#include "interface/screen.h"

// No argument: the dialogue. "--pasos", "--error", "--orden", any of them
// in any order: the dialogue with the steps, the estimate, the method's
// convergence measured.
// "--help": writes `help` (Latin-1, in the locale's character set) and ends
// with 0. "--version": writes "<program> (numconsole) <version>" and ends
// with 0. Anything else (another argument, an option given twice, --help or
// --version with another) is one line on standard error naming the
// first argument that is not taken, nothing on standard output,
// and status 2.
// `own`, where not null, is the program's own option, at most once too.
CommandLine command_line(int argc, char** argv, const char* help, const char* own = nullptr);
