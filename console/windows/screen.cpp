// Three of the screen operations on the Windows console: the console API
// places the cursor, the command processor clears and colours (the wait is
// wait_key.cpp's). When a handle
// is not a console (a pipe or a file) these do nothing, so piped output is
// the plain dialogue text as on every platform.
#include "interface/screen.h"

#include "interface/out.h"
#include "platform.h"
#include "windows/console.h"


void gotoxy(int column, int line)
{
    if (!out_terminal)
        return;
    console_out.flush();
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
