// Screen services on the Windows console: the console API places the cursor,
// the command processor clears, colours and waits. When a handle is not a
// console (a pipe or a file) these do nothing, so piped output is the plain
// dialogue text as on every platform.
#include "keyboard.h"
#include "platform.h"
#include "screen.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

#include <io.h>
#include <windows.h>

namespace {

UINT saved_code_page = 0;

// The console shows the programs' single-byte texts in code page 1252 (é is
// 0xE9, as in Latin-1); the user's code page comes back at exit.
void restore_code_page()
{
    if (saved_code_page != 0)
        SetConsoleOutputCP(saved_code_page);
}

// Text written so far must be on the console before the command runs.
void run_command(const char* command)
{
    std::cout.flush();
    std::system(command);
}

} // namespace

bool platform_is_terminal(int fd)
{
    DWORD mode;
    return GetConsoleMode(GetStdHandle(fd == 0 ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE), &mode) != 0;
}

void platform_start()
{
    if (out_terminal) {
        saved_code_page = GetConsoleOutputCP();
        SetConsoleOutputCP(1252);
        std::atexit(restore_code_page);
    }
}

// The console and its pipes take the program's Latin-1 text as it is.
void write_in_locale(const char* latin1)
{
    std::cout << latin1;
}

void platform_finish(int) {}

void gotoxy(int column, int line)
{
    if (!out_terminal)
        return;
    std::cout.flush();
    COORD coord;
    coord.X = static_cast<SHORT>(cut16(column));
    coord.Y = static_cast<SHORT>(cut16(line));
    SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE), coord);
}

void clear_screen()
{
    if (out_terminal)
        run_command("cls");
}

void set_colours()
{
    if (out_terminal)
        run_command("color F0");
}

// ---- entries at the keyboard ------------------------------------------------
// The console itself tells where the cursor stands; cells are blanked with
// the current colours, so the background stays bright white.

namespace {

HANDLE output() { return GetStdHandle(STD_OUTPUT_HANDLE); }

CONSOLE_SCREEN_BUFFER_INFO screen_info()
{
    std::cout.flush();
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    GetConsoleScreenBufferInfo(output(), &info);
    return info;
}

COORD entry_start = {0, 0};
SHORT note_bottom = -1; // last row of the message below the prompt, or -1

} // namespace

// Only with both the keyboard and the screen a console: with the output in a
// file or a pipe nobody sees the prompt, and the run ends after its output.
// With the keyboard piped, the shell's prompt after the run starts on a row
// of its own.
void wait_key()
{
    if (in_terminal && out_terminal)
        run_command("pause");
    else if (out_terminal && screen_info().dwCursorPosition.X > 0)
        std::cout << '\n';
}

std::size_t read_keyboard(char* buf, std::size_t size)
{
    // The C library's text mode turns CR LF into LF and takes Ctrl-Z at the
    // start of a line as the end of input.
    std::cout.flush();
    int n = _read(0, buf, static_cast<unsigned>(size));
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void keyboard_drop_line() {}

// The console always places its cursor.
bool screen_erases()
{
    return true;
}

void note_again(const char*) {}

void entry_begin()
{
    entry_start = screen_info().dwCursorPosition;
}

void erase_entry(std::string_view)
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
    FillConsoleOutputCharacterA(output(), ' ', cells, entry_start, &done);
    FillConsoleOutputAttribute(output(), info.wAttributes, cells, entry_start, &done);
    SetConsoleCursorPosition(output(), entry_start);
    note_bottom = -1;
}

void note_below(const char* message)
{
    std::cout << "\n\t\t" << message;
    CONSOLE_SCREEN_BUFFER_INFO info = screen_info();
    // The console wraps as soon as the last column is written: a message
    // that fills its last row leaves the cursor on the row after it.
    int cells = 16 + static_cast<int>(std::strlen(message));
    int width = info.dwSize.X > 0 ? info.dwSize.X : 80;
    int rows = cells / width + 1;
    note_bottom = info.dwCursorPosition.Y;
    if (cells % width == 0 && info.dwCursorPosition.X == 0)
        --note_bottom;
    // Counted back from the message, so a scrolled buffer is followed.
    entry_start.Y = static_cast<SHORT>(info.dwCursorPosition.Y - rows);
    SetConsoleCursorPosition(output(), entry_start);
}

void retype(std::string_view typed)
{
    std::cout << typed;
}
