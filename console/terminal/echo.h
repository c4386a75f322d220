// Cells on a terminal: the bytes it shows as ^X, and a column counted
// without wrapping folded into a terminal's width.
#pragma once

// A byte a terminal shows as ^X.
inline bool is_control(unsigned char b)
{
    return b < 0x20 || b == 0x7F;
}

// A column counted without wrapping, on a terminal `width` columns wide
// (equal to the width while a wrap is pending).
int fold_column(int column, int width);
