// The Windows console's output handle and what it says of its screen buffer.
#pragma once

#include "interface/out.h"

#include <cstdlib>

#include <windows.h>

inline HANDLE console_output()
{
    return GetStdHandle(STD_OUTPUT_HANDLE);
}

// Where the cursor stands, the buffer's size and its colours, once the text
// written so far is on the console.
inline CONSOLE_SCREEN_BUFFER_INFO screen_info()
{
    console_out.flush();
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    GetConsoleScreenBufferInfo(console_output(), &info);
    return info;
}

// A command of the command processor, once the text written so far is on
// the console.
inline void run_command(const char* command)
{
    console_out.flush();
    std::system(command);
}
