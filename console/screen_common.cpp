// Screen services that are the same on every platform.
#include "common.h"
#include "screen.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

const char* console_program = "";

int cut16(int v)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
}

std::string cursor_sequence(int column, int line)
{
    int x = cut16(column);
    int y = cut16(line);
    if (x < 0 || y < 0)
        return "";
    // ESC [ row ; col H  (1-based): cursor position
    return "\x1b[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H';
}

void write_at(int column, int line, const char* text)
{
    gotoxy(column, line);
    std::cout << text;
}

int console_finish(int status)
{
    errno = 0;
    std::cout.flush();
    bool failed = !std::cout.good();
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        failed = true;
    if (failed) {
        int err = errno;
        std::fprintf(stderr, "%s: no se pudo escribir la salida: %s\n", console_program,
                     err ? std::strerror(err) : "error de escritura");
        return 1;
    }
    return status;
}

void console_exit(int status)
{
    std::exit(console_finish(status));
}
