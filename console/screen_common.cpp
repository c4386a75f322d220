// Screen services that are the same on every platform.
#include "exit_status.h"
#include "keyboard.h"
#include "platform.h"
#include "screen.h"

#include <cstdint>
#include <iostream>

bool in_terminal = false;
bool out_terminal = false;

// Line ends are a plain '\n' everywhere. The keyboard's reader flushes
// standard output before it waits, so a prompt shows before its entry is
// typed. To a pipe or a file lines are gathered into few writes, and nothing
// is flushed for input that nobody types; so too on a terminal during the
// dialogue (POSIX), where the text between two waits goes in one piece.
void console_start(const char* program)
{
    console_program = program;
    in_terminal = platform_is_terminal(0);
    out_terminal = platform_is_terminal(1);
    if (in_terminal)
        use_keyboard();
    platform_start();
}

int cut16(int v)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
}

std::string cursor_sequence(int column, int line)
{
    int x = cut16(column);
    int y = cut16(line);
    if (x < 0 || y < 0)
        return "";
    // ESC [ row ; col H  (1-based): cursor position
    return "\x1b[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H';
}

void write_at(int column, int line, const char* text)
{
    gotoxy(column, line);
    std::cout << text;
}
