#include "ansi_screen.h"

#include "ansi.h"
#include "keyboard.h"
#include "latin1.h"
#include "platform.h"
#include "screen.h"

#include <cstring>
#include <iostream>
#include <memory>

const char wait_prompt[] = "Presione una tecla para continuar . . . ";

namespace {

constexpr const char clear_seq[] = "\x1b[H\x1b[2J";        // cursor home, erase screen
constexpr const char colour_seq[] = "\x1b[30;107m\x1b[2J"; // black on bright white, erase so the background fills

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

// Where the entry being read began, and the width it was typed in.
int entry_column = 0;
int entry_width = 80;

} // namespace

void start_terminal_output(bool utf8)
{
    TerminalOutput& t = terminal_output;
    t.tracker = std::make_unique<ColumnTracker>(std::cout.rdbuf(), utf8);
    std::streambuf* first = t.tracker.get();
    if (utf8) {
        t.filter = std::make_unique<Latin1ToUtf8>(first);
        first = t.filter.get();
    }
    t.saved = std::cout.rdbuf(first);
}

// ---- the screen ---------------------------------------------------------------

void gotoxy(int column, int line)
{
    if (out_terminal)
        std::cout << cursor_sequence(column, line);
}

void clear_screen()
{
    if (out_terminal)
        std::cout << clear_seq;
}

void set_colours()
{
    if (out_terminal)
        std::cout << colour_seq;
}

// ---- entries at the keyboard ------------------------------------------------

void keyboard_echoed(std::string_view text)
{
    ColumnTracker* t = terminal_output.tracker.get();
    if (!t)
        return;
    int width = terminal_width();
    t->set_column(echo_end(t->column_on(width), text, width, t->utf8()).column);
}

void entry_begin()
{
    entry_width = terminal_width();
    entry_column = terminal_output.tracker->column_on(entry_width);
}

void erase_entry(std::string_view typed)
{
    EchoEnd end = echo_end(entry_column, typed, entry_width, terminal_output.tracker->utf8());
    std::cout << rows_up(end.rows) << to_column(entry_column) << erase_below;
}

void note_below(const char* message)
{
    std::cout << "\n\t\t" << message;
    // The message's rows, 16 columns of tabs included.
    int cells = 16 + static_cast<int>(std::strlen(message));
    std::cout << rows_up((cells - 1) / entry_width + 1) << to_column(entry_column);
}

void retype(std::string_view typed)
{
    // Straight to the terminal: typed bytes are in the terminal's own
    // character set already.
    std::cout.flush();
    std::string shown = echo_text(typed);
    terminal_output.tracker->sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
}
