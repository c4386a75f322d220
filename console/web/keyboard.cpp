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
#include <vector>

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

EM_JS(void, web_entry_taken, (const char* word, int size), {
    const t = Module['terminal'].taken;
    if (t) t(HEAPU8.slice(word, word + size));
});

EM_JS(void, web_keep_line, (const char* line, int size), {
    const h = Module['terminal'].history;
    if (h) h.push(HEAPU8.slice(line, line + size));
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

void entry_taken(std::string_view word)
{
    if (in_terminal)
        web_entry_taken(word.data(), static_cast<int>(word.size()));
}

// The table's rows to the page: each field's text as printed, without its
// padding, and whether it is the header's.
EM_JS(void, web_table_row, (const char* text, const unsigned* ends, int fields, int header), {
    const t = Module['terminal'].table;
    if (!t) return;
    const names = [];
    let at = 0;
    for (let i = 0; i < fields; i++) {
        const end = HEAPU32[(ends >> 2) + i];
        names.push(new TextDecoder("latin1").decode(HEAPU8.slice(text + at, text + end)).trim());
        at = end;
    }
    t.row(names, header !== 0);
});

EM_JS(void, web_table_end, (), {
    const t = Module['terminal'].table;
    if (t) t.end();
});

void table_data(std::string_view text, const std::size_t* ends, std::size_t fields, bool header)
{
    if (!in_terminal && !out_terminal)
        return;
    std::vector<unsigned> at(ends, ends + fields);
    web_table_row(text.data(), at.data(), static_cast<int>(fields), header ? 1 : 0);
}

void table_data_end()
{
    web_table_end();
}

void keep_line(std::string_view line)
{
    web_keep_line(line.data(), static_cast<int>(line.size()));
}

std::string keys_held_at_stop()
{
    return "";
}

void entry_refused()
{
    web_entry_refused();
}
