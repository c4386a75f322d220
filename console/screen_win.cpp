// Screen services on the Windows console: the console API places the cursor,
// the command processor clears, colours and waits. When a handle is not a
// console (a pipe or a file) these do nothing, so piped output is the plain
// dialogue text as on every platform.
#include "common.h"
#include "screen.h"

#include <cstdlib>
#include <iostream>

#include <windows.h>

namespace {

bool out_console = false;
bool in_console = false;
UINT saved_code_page = 0;

bool is_console(DWORD which)
{
    DWORD mode;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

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

void console_start(const char* program)
{
    console_program = program;
    out_console = is_console(STD_OUTPUT_HANDLE);
    in_console = is_console(STD_INPUT_HANDLE);
    // Nobody reads prompts from a pipe: no flush before every entry.
    if (!in_console)
        std::cin.tie(nullptr);
    if (out_console) {
        saved_code_page = GetConsoleOutputCP();
        SetConsoleOutputCP(1252);
        std::atexit(restore_code_page);
    }
}

void gotoxy(int column, int line)
{
    if (!out_console)
        return;
    std::cout.flush();
    COORD coord;
    coord.X = static_cast<SHORT>(cut16(column));
    coord.Y = static_cast<SHORT>(cut16(line));
    SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE), coord);
}

void clear_screen()
{
    if (out_console)
        run_command("cls");
}

void set_colours()
{
    if (out_console)
        run_command("color F0");
}

void wait_key()
{
    if (in_console)
        run_command("pause");
}
