#include "screen.h"

#include <cstdint>
#include <iostream>

namespace {

// The console takes each coordinate as a 16-bit signed number.
int cut16(int v)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
}

} // namespace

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
