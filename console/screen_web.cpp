// Screen services in the web page. The page's terminal is a terminal: the
// same escape sequences as on POSIX (ansi_screen.cpp), a keyboard whose lines
// and keys the page hands over, and no end of input (closing the page ends
// the program). The page passes its terminal as Module.terminal; without one
// (the transcripts under node) both streams are plain byte streams.
#include "ansi_screen.h"
#include "keyboard.h"
#include "platform.h"
#include "screen.h"

#include <emscripten.h>

#include <iostream>

// clang-format off
EM_JS(int, web_has_terminal, (), {
    return Module['terminal'] ? 1 : 0;
});

EM_JS(int, web_width, (), {
    return Module['terminal'] ? Module['terminal'].cols : 80;
});

// The next bytes the page's line editor has for the program: at most a line
// and its line end, as a terminal hands them over.
EM_ASYNC_JS(int, web_read_line, (char* buf, int size), {
    const bytes = await Module['terminal'].readBytes(size);
    HEAPU8.set(bytes, buf);
    return bytes.length;
});

// One key, not echoed; keys typed before the wait are dropped.
EM_ASYNC_JS(void, web_read_key, (), {
    await Module['terminal'].readKey();
});

// With ASYNCIFY the runtime does not say when main is over: the page is told.
EM_JS(void, web_program_ended, (int status), {
    if (Module['programEnded'])
        Module['programEnded'](status);
});
// clang-format on

bool platform_is_terminal(int)
{
    return web_has_terminal() != 0;
}

void platform_start()
{
    // The page's terminal takes UTF-8.
    if (out_terminal)
        start_terminal_output(true);
}

void platform_finish(int status)
{
    web_program_ended(status);
}

int terminal_width()
{
    return web_width();
}

std::size_t read_keyboard(char* buf, std::size_t size)
{
    return static_cast<std::size_t>(web_read_line(buf, static_cast<int>(size)));
}

void wait_key()
{
    if (!in_terminal)
        return;
    std::cout << wait_prompt << std::flush;
    web_read_key();
    std::cout << std::endl;
}
