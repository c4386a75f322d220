// The keyboard in the web page: its bytes, as xterm.js hands them over (a
// key's whole sequence, a paste), and the lines of the page's earlier runs
// (the wait for a key is wait_key.cpp's). The page has no end of input
// (closing it ends the program) and no job control; its terminal follows the
// window's width.
#include "web/keyboard.h"

#include "platform.h"
#include "terminal/host.h"
#include "terminal/terminal.h"

#include <emscripten.h>

#include <string>

// clang-format off
// The next bytes the page's terminal has for the program, at most `size`.
// With `poll` only what is there already, else it waits for them.
EM_ASYNC_JS(int, web_read_keys, (char* buf, int size, int poll), {
    const bytes = await Module['terminal'].readBytes(size, poll !== 0);
    HEAPU8.set(bytes, buf);
    return bytes.length;
});

EM_JS(int, web_resized, (), {
    return Module['terminal'].takeResize() ? 1 : 0;
});

// The lines entered in this page's earlier runs, oldest first, each ended by
// a line end: their length, then their bytes. And one more line, for later
// runs.
EM_JS(int, web_history_size, (), {
    const h = Module['terminal'] && Module['terminal'].history;
    return h ? h.reduce((n, line) => n + line.length + 1, 0) : 0;
});

EM_JS(void, web_history, (char* buf), {
    for (const line of Module['terminal'].history) {
        HEAPU8.set(line, buf);
        buf += line.length;
        HEAPU8[buf++] = 10;
    }
});



EM_JS(void, web_entry_refused, (), {
    const r = Module['terminal'].refused;
    if (r) r();
});
// clang-format on

// The page's terminal echoes nothing: the program's line editor does, with
// a terminal's usual erase, kill and word-erase.
void start_page_keyboard()
{
    std::string earlier(static_cast<std::size_t>(web_history_size()), '\0');
    web_history(earlier.data());
    start_line_editor(true, {0x7F, 0x15, 0x17}, earlier);
}

// A lone Escape comes alone: xterm.js hands a key's sequence over whole.
long read_keys(char* buf, std::size_t size, int wait_ms)
{
    return web_read_keys(buf, static_cast<int>(size), wait_ms >= 0);
}

unsigned take_key_events()
{
    return web_resized() ? KeyEvents::resized : 0;
}




std::string keys_held_at_stop()
{
    return "";
}

void entry_refused()
{
    web_entry_refused();
}
