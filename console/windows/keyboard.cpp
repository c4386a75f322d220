// The keyboard on Windows: the console's own line input edits the entries.
#include "platform.h"

#include "entries/line_queue.h"
#include "interface/out.h"

#include <algorithm>
#include <string>

#include <io.h>

namespace {

LineQueue lines;
std::string line; // the line being handed over
bool ended = false;

// The next line of the console's input, whole; false at the end of input.
// The C library's text mode turns CR LF into LF and takes Ctrl-Z at the
// start of a line as the end of input.
LineQueue::Line next_line()
{
    for (;;) {
        LineQueue::Line got = ended ? lines.finish(line) : lines.next(line);
        if (got != LineQueue::Line::none || ended)
            return got;
        char chunk[4096];
        int n = _read(0, chunk, sizeof chunk);
        if (n > 0)
            lines.add(std::string_view(chunk, static_cast<std::size_t>(n)));
        else
            ended = true;
    }
}

} // namespace

std::size_t read_keyboard(char* buf, std::size_t size)
{
    console_out.flush();
    if (line.empty()) {
        LineQueue::Line got = next_line();
        if (got == LineQueue::Line::too_long)
            return line_too_long;
        if (got == LineQueue::Line::none)
            return 0;
    }
    std::size_t n = std::min(size, line.size());
    line.copy(buf, n);
    line.erase(0, n);
    return n;
}

// The console hands over a line at a time: nothing is left to drop.
void keyboard_drop_line() {}

void entry_taken(std::string_view) {}
