// A refusal's layout, the same on every screen: the message on a row of its
// own, after two tabs, at cell 16 (where the forms' answers stand).
#pragma once

#include "interface/out.h"

// The cells before a refusal's message: its two tabs.
constexpr int refusal_column = 16;

// The message on a row of its own: from the next row, or from here where
// the cursor stands at a row's start already (`at_row_start`).
inline void write_refusal(const char* message, bool at_row_start = false)
{
    console_out << (at_row_start ? "\t\t" : "\n\t\t") << message;
}
