// The keyboard on Windows: the console's own line input edits the entries.
#include "run/platform.h"

#include "interface/entry.h"

#include <algorithm>
#include <iostream>
#include <string>

#include <io.h>

namespace {

// What the console has handed over and the entries have not yet taken:
// whole lines are given out one at a time.
std::string pending;

// More of the console's input into `pending`; false at the end of input.
// The C library's text mode turns CR LF into LF and takes Ctrl-Z at the
// start of a line as the end of input.
bool read_more()
{
    char chunk[4096];
    int n = _read(0, chunk, sizeof chunk);
    if (n <= 0)
        return false;
    pending.append(chunk, static_cast<std::size_t>(n));
    return true;
}

} // namespace

std::size_t read_keyboard(char* buf, std::size_t size)
{
    std::cout.flush();
    for (;;) {
        std::size_t end = pending.find('\n');
        if (end != std::string::npos && end <= most_line) {
            // A line that fits, its line end included: given out whole.
            std::size_t n = std::min(size, end + 1);
            pending.copy(buf, n);
            pending.erase(0, n);
            return n;
        }
        if (end != std::string::npos || pending.size() > most_line) {
            // Too long: dropped up to its line end, none of it given out.
            while ((end = pending.find('\n')) == std::string::npos) {
                pending.clear();
                if (!read_more())
                    return line_too_long;
            }
            pending.erase(0, end + 1);
            return line_too_long;
        }
        if (!read_more()) {
            // The last line had no line end.
            std::size_t n = std::min(size, pending.size());
            pending.copy(buf, n);
            pending.erase(0, n);
            return n;
        }
    }
}

// The console hands over a line at a time: nothing is left to drop.
void keyboard_drop_line() {}

void entry_taken(std::string_view) {}
