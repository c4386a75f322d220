/*
 * Maps an unwrapped column onto its row's cells.
 */
#include "terminal/echo.h"

int fold_column(int column, int width)
{
    if (column <= width)
        return column;
    // Width 80: 160 gives 80, 161 gives 1.
    return (column - 1) % width + 1;
}
