// The keyboard on Windows: the console's own line input edits the entries.
#include "run/platform.h"

#include <iostream>

#include <io.h>

std::size_t read_keyboard(char* buf, std::size_t size)
{
    // The C library's text mode turns CR LF into LF and takes Ctrl-Z at the
    // start of a line as the end of input.
    std::cout.flush();
    int n = _read(0, buf, static_cast<unsigned>(size));
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

// The console hands over a line at a time: nothing is left to drop.
void keyboard_drop_line() {}

void entry_taken(std::string_view) {}
