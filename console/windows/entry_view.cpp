// A refused entry on the Windows console: the console itself tells where the
// cursor stands; cells are blanked with the current colours, so the
// background stays bright white.
#include "windows/entry_drawer.h"

#include "output/refusal.h"
#include "interface/out.h"
#include "platform.h"
#include "windows/console.h"

#include <cstring>

namespace {

COORD entry_start = {0, 0};
SHORT note_bottom = -1; // last row of the message below the prompt, or -1

} // namespace

// The console's input comes in its own code page: a refused word shows '?'
// for every byte outside printable ASCII.
bool terminal_utf8()
{
    return false;
}

bool EntryDrawer::terminal() const
{
    return out_terminal;
}

void EntryDrawer::begin()
{
    entry_start = screen_info().dwCursorPosition;
}

void EntryDrawer::erase(std::string_view)
{
    CONSOLE_SCREEN_BUFFER_INFO info = screen_info();
    // From the entry's start to the lowest row the entry or its message
    // reached; never above the start, even if the buffer has scrolled.
    SHORT last = info.dwCursorPosition.Y;
    if (note_bottom > last)
        last = note_bottom;
    if (last < entry_start.Y)
        last = entry_start.Y;
    DWORD cells = static_cast<DWORD>(last - entry_start.Y + 1) * info.dwSize.X - entry_start.X;
    DWORD done = 0;
    FillConsoleOutputCharacterA(console_output(), ' ', cells, entry_start, &done);
    FillConsoleOutputAttribute(console_output(), info.wAttributes, cells, entry_start, &done);
    SetConsoleCursorPosition(console_output(), entry_start);
    note_bottom = -1;
}

void EntryDrawer::note_below(const char* message)
{
    write_refusal(message);
    CONSOLE_SCREEN_BUFFER_INFO info = screen_info();
    // The console wraps as soon as the last column is written: a message
    // that fills its last row leaves the cursor on the row after it.
    int cells = refusal_column + static_cast<int>(std::strlen(message));
    int width = info.dwSize.X > 0 ? info.dwSize.X : 80;
    int rows = cells / width + 1;
    note_bottom = info.dwCursorPosition.Y;
    if (cells % width == 0 && info.dwCursorPosition.X == 0)
        --note_bottom;
    // Counted back from the message, so a scrolled buffer is followed.
    entry_start.Y = static_cast<SHORT>(info.dwCursorPosition.Y - rows);
    SetConsoleCursorPosition(console_output(), entry_start);
}

void EntryDrawer::retype(std::string_view typed)
{
    console_out << typed;
}
