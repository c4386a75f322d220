#include "terminal/escapes.h"

#include "platform.h"

namespace {

// `v` (not negative) in decimal after `s`, written here: in the page
// std::to_string weighs more.
void put_number(std::string& s, int v)
{
    char digits[12];
    int i = 12;
    do
        digits[--i] = static_cast<char>('0' + v % 10);
    while ((v /= 10) > 0);
    s.append(digits + i, static_cast<std::size_t>(12 - i));
}

// ESC [ n, then ; and m when m is not negative, then `final`.
std::string csi(int n, int m, char final)
{
    std::string s = "\x1b[";
    put_number(s, n);
    if (m >= 0) {
        s += ';';
        put_number(s, m);
    }
    s += final;
    return s;
}

} // namespace

namespace esc {

std::string cursor_to(int column, int line)
{
    return csi(line + 1, column + 1, 'H');
}

std::string rows_up(int n)
{
    return n > 0 ? csi(n, -1, 'A') : "";
}

std::string rows_down(int n)
{
    return n > 0 ? csi(n, -1, 'B') : "";
}

std::string to_column(int column)
{
    return csi(column + 1, -1, 'G');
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
