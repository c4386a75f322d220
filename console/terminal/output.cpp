#include "terminal/output.h"

#include "output/latin1.h"

#include <cstring>
#include <iostream>
#include <memory>

namespace {

// On a terminal std::cout writes through a column tracker (and, for a UTF-8
// terminal, the Latin-1 widening before it). The own buffer comes back when
// the program ends, before the standard streams are flushed for the last time.
struct TerminalOutput {
    std::streambuf* saved = nullptr;
    std::unique_ptr<ColumnTracker> tracker;
    std::unique_ptr<Latin1ToUtf8> filter;
    ~TerminalOutput()
    {
        if (saved) {
            std::cout.flush();
            std::cout.rdbuf(saved);
        }
    }
} terminal_output;

TerminalFace face;

} // namespace

TerminalFace terminal_face(const char* term, const char* no_color, int width)
{
    TerminalFace f;
    f.escapes = term && *term && std::strcmp(term, "dumb") != 0;
    f.colours = f.escapes && !(no_color && *no_color); // no-color.org: set and not empty
    f.cells = f.escapes && width >= 80;
    return f;
}

void start_terminal_output(bool utf8, TerminalFace kind)
{
    face = kind;
    TerminalOutput& t = terminal_output;
    t.tracker = std::make_unique<ColumnTracker>(std::cout.rdbuf(), utf8);
    std::streambuf* first = t.tracker.get();
    if (utf8) {
        t.filter = std::make_unique<Latin1ToUtf8>(first);
        first = t.filter.get();
    }
    t.saved = std::cout.rdbuf(first);
}

ColumnTracker& output_tracker()
{
    return *terminal_output.tracker;
}

const TerminalFace& output_face()
{
    return face;
}

void write_typed(std::string_view bytes)
{
    terminal_output.tracker->sputn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void end_row()
{
    if (terminal_output.tracker && terminal_output.tracker->column() > 0)
        std::cout << '\n';
}
