// The arithmetic of echoes on a terminal: where the echo of typed text leaves
// the cursor, what the terminal shows for it, and a column counted without
// wrapping folded into a terminal's width. A refused entry is erased by
// moving back over what was echoed, so these count relative moves, which
// stay right when the screen has scrolled.
#pragma once

#include <string>
#include <string_view>

// A byte a terminal shows as ^X.
inline bool is_control(unsigned char b)
{
    return b < 0x20 || b == 0x7F;
}

// Where an echo leaves the cursor: rows moved down, and the column (equal to
// the width while a wrap is pending, as after writing the last column).
struct EchoEnd {
    int rows;
    int column;
};

// The echo of `text` from `column` in a terminal `width` columns wide: line
// ends start a new row, tabs go to the next multiple of 8, control bytes
// show as ^X, and with `utf8` the continuation bytes of a character take no
// cell.
EchoEnd echo_end(int column, std::string_view text, int width, bool utf8);

// The bytes a terminal shows for `text` typed at it (control bytes as ^X).
std::string echo_text(std::string_view text);

// A column counted without wrapping, on a terminal `width` columns wide
// (equal to the width while a wrap is pending).
int fold_column(int column, int width);
