// The standard streams in the web page. The page's terminal is a terminal:
// the same escape sequences as on POSIX (terminal/), a keyboard whose bytes
// the page hands over as a terminal would, the same line editor. The page
// passes its terminal as Module.terminal; without one (the transcripts under
// node) both streams are plain byte streams.
#include "platform.h"
#include "interface/out.h"
#include "terminal/host.h"

#include "terminal/terminal.h"
#include "web/keyboard.h"

#include <emscripten.h>
#include <unistd.h>

#include <cerrno>


// clang-format off
EM_JS(int, web_has_terminal, (), {
    return Module['terminal'] ? 1 : 0;
});

EM_JS(int, web_width, (), {
    return Module['terminal'] ? Module['terminal'].cols : 80;
});

// The page's language writes numbers with a decimal comma (the page tells).
EM_JS(int, web_decimal_comma, (), {
    return Module['terminal'] && Module['terminal'].decimalComma ? 1 : 0;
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
    if (!out_terminal)
        return;
    // The page's terminal takes UTF-8. Its own width: a phone's terminal is
    // narrower than the form.
    start_terminal_output(Charset::utf8, terminal_face("xterm", nullptr, web_width()));
    if (in_terminal)
        start_page_keyboard();
}

// The page's terminal has its text widened already; node's pipes take it as it is.
void write_in_locale(const char* latin1)
{
    console_out << latin1;
}

void colours_set() {}

bool decimal_comma()
{
    return web_decimal_comma() != 0;
}

// Through the runtime's write, to Module.stdout (stdio.js), which takes
// every byte at once.
std::size_t write_standard_output(const char* s, std::size_t n)
{
    std::size_t sent = 0;
    while (sent < n) {
        ssize_t w = write(1, s + sent, n - sent);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
        sent += static_cast<std::size_t>(w);
    }
    return sent;
}

void platform_finish(int status)
{
    web_program_ended(status);
}

int terminal_width()
{
    return web_width();
}

int platform_columns()
{
    return web_width();
}

// clang-format off
// The next task of the page's own: its drawing and its keys come first.
EM_ASYNC_JS(void, web_yield, (), {
    // (A run the page no longer wants, a picture of a run gone, stays here.)
    const t = Module['terminal'];
    if (t && t.stopped && t.stopped()) await new Promise(() => {});
    await new Promise((resolve) => {
        if (typeof MessageChannel === "undefined") return setTimeout(resolve, 0);
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { channel.port1.close(); resolve(); };
        channel.port2.postMessage(0);
    });
});
// clang-format on

void platform_yield()
{
    web_yield();
}

// clang-format off
// The picture the page asks for (Module.terminal.picture: its size, and
// what takes its frame and its rows).
EM_JS(int, web_picture_size, (), {
    const t = Module['terminal'];
    return t && t.picture ? t.picture.size : 0;
});

EM_JS(void, web_picture_frame, (const double* values, int n), {
    Module['terminal'].picture.frame(Array.from(HEAPF64.subarray(values >> 3, (values >> 3) + n)));
});

EM_JS(void, web_picture_row, (const unsigned char* cells, int n), {
    Module['terminal'].picture.row(HEAPU8.slice(cells, cells + n));
});
// clang-format on

int platform_picture_size()
{
    return web_picture_size();
}

void platform_picture_frame(const double* values, int n)
{
    web_picture_frame(values, n);
}

void platform_picture_row(const unsigned char* cells, int n)
{
    web_picture_row(cells, n);
}
