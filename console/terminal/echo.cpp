#include "terminal/echo.h"

#include <algorithm>

EchoEnd echo_end(int column, std::string_view text, int width, bool utf8)
{
    EchoEnd e{0, column};
    auto put_cell = [&] {
        if (e.column >= width) { // a pending wrap is taken by the next cell
            ++e.rows;
            e.column = 0;
        }
        ++e.column;
    };
    for (unsigned char b : text) {
        if (b == '\n') {
            ++e.rows;
            e.column = 0;
        } else if (b == '\t') {
            if (e.column < width)
                e.column = std::min(width - 1, (e.column / 8 + 1) * 8);
        } else if (is_control(b)) {
            put_cell();
            put_cell();
        } else if (!(utf8 && (b & 0xC0) == 0x80)) {
            put_cell();
        }
    }
    return e;
}

std::string echo_text(std::string_view text)
{
    std::string shown;
    for (unsigned char b : text) {
        if (is_control(b) && b != '\n' && b != '\t') {
            shown += '^';
            shown += static_cast<char>(b ^ 0x40);
        } else {
            shown += static_cast<char>(b);
        }
    }
    return shown;
}

int fold_column(int column, int width)
{
    if (column <= width)
        return column;
    return (column - 1) % width + 1;
}
