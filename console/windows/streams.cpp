// The standard streams on Windows: which are consoles, and the console's code
// page while the program runs.
#include "platform.h"

#include "interface/out.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <io.h>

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
    // Piped input is read as its bytes, as on every other platform: text
    // mode would end it at the first 0x1A (the entries' reading ends it only
    // at a last one) and hide a CR, which separates words anyway.
    if (!in_terminal)
        _setmode(_fileno(stdin), _O_BINARY);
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

// Through the C runtime's descriptor 1, which keeps the text mode's line
// ends (CR LF) as stdio gave them; in pieces that its int count holds.
std::size_t write_standard_output(const char* s, std::size_t n)
{
    std::size_t sent = 0;
    while (sent < n) {
        std::size_t piece = n - sent < (1u << 30) ? n - sent : (1u << 30);
        int w = _write(1, s + sent, static_cast<unsigned>(piece));
        if (w <= 0)
            break;
        sent += static_cast<std::size_t>(w);
    }
    return sent;
}

int platform_columns()
{
    // The screen buffer's width: the console wraps its rows there.
    console_out.flush();
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) || info.dwSize.X <= 0)
        return 80;
    return info.dwSize.X;
}

void platform_yield() {}

// Only the page draws pictures.
int platform_picture_size()
{
    return 0;
}
void platform_picture_frame(const double*, int) {}
void platform_picture_row(const unsigned char*, int) {}
