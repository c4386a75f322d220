// The four screen operations on the Windows console: the console API places
// the cursor, the command processor clears, colours and waits. When a handle
// is not a console (a pipe or a file) these do nothing, so piped output is
// the plain dialogue text as on every platform.
#include "interface/screen.h"

#include "platform.h"
#include "windows/console.h"

#include <cstdlib>
#include <iostream>

namespace {

// Text written so far must be on the console before the command runs.
void run_command(const char* command)
{
    std::cout.flush();
    std::system(command);
}

} // namespace

void gotoxy(int column, int line)
{
    if (!out_terminal)
        return;
    std::cout.flush();
    COORD coord;
    coord.X = static_cast<SHORT>(cut16(column));
    coord.Y = static_cast<SHORT>(cut16(line));
    SetConsoleCursorPosition(console_output(), coord);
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
