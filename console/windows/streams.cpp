// The standard streams on Windows: which are consoles, and the console's code
// page while the program runs.
#include "platform.h"

#include "interface/out.h"

#include <cstdlib>

#include <windows.h>

namespace {

UINT saved_code_page = 0;

// The console shows the programs' single-byte texts in code page 1252 (é is
// 0xE9, as in Latin-1); the user's code page comes back at exit.
void restore_code_page()
{
    if (saved_code_page != 0)
        SetConsoleOutputCP(saved_code_page);
}

} // namespace

bool platform_is_terminal(int fd)
{
    DWORD mode;
    return GetConsoleMode(GetStdHandle(fd == 0 ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE), &mode) != 0;
}

void platform_start()
{
    if (out_terminal) {
        saved_code_page = GetConsoleOutputCP();
        SetConsoleOutputCP(1252);
        std::atexit(restore_code_page);
    }
}

// The console and its pipes take the program's Latin-1 text as it is.
void write_in_locale(const char* latin1)
{
    console_out << latin1;
}

void platform_finish(int) {}

// The console takes the table of steps as text.
bool takes_table()
{
    return false;
}
void table_row(std::string_view, const std::size_t*, std::size_t, bool) {}
void table_end() {}

int output_failure()
{
    return 0;
}
