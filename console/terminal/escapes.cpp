#include "terminal/escapes.h"

#include "run/platform.h"

namespace esc {

std::string cursor_to(int column, int line)
{
    return "\x1b[" + std::to_string(line + 1) + ';' + std::to_string(column + 1) + 'H';
}

std::string rows_up(int n)
{
    return n > 0 ? "\x1b[" + std::to_string(n) + 'A' : "";
}

std::string rows_down(int n)
{
    return n > 0 ? "\x1b[" + std::to_string(n) + 'B' : "";
}

std::string to_column(int column)
{
    return "\x1b[" + std::to_string(column + 1) + 'G';
}

} // namespace esc

std::string cursor_sequence(int column, int line)
{
    int x = cut16(column);
    int y = cut16(line);
    if (x < 0 || y < 0)
        return "";
    return esc::cursor_to(x, y);
}
