// What the page keeps of a run, as the terminal's code hands it over
// (terminal/host.h, TERMINAL_KEEPS_RUN): the lines entered, for the Up key of
// its later runs; the words its entries took and their prompts, for its link
// and its fields, and the refusals' messages; the rows of its
// table of steps, for its plot, CSV and screen reader. It calls the page
// alone.
#include "platform.h"
#include "terminal/host.h"

#include <emscripten.h>

#include <string_view>
#include <vector>

// clang-format off
EM_JS(void, web_entry_taken, (const char* word, int size, const char* prompt, int prompt_size), {
    const t = Module['terminal'].taken;
    if (t) t(HEAPU8.slice(word, word + size), HEAPU8.slice(prompt, prompt + prompt_size));
});

EM_JS(void, web_entry_note, (const char* message, const char* prompt, int prompt_size), {
    const n = Module['terminal'].note;
    if (n) n(new TextDecoder("latin1").decode(HEAPU8.slice(message, HEAPU8.indexOf(0, message))),
             HEAPU8.slice(prompt, prompt + prompt_size));
});

// The page's history of lines goes on from run to run: the newest 500, as
// a shell keeps them, so that a page run a thousand times stays as light
// as one run ten times (and each run's start copies no more in).
EM_JS(void, web_keep_line, (const char* line, int size), {
    const h = Module['terminal'].history;
    if (!h) return;
    h.push(HEAPU8.slice(line, line + size));
    if (h.length > 500) h.splice(0, h.length - 500);
});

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

// clang-format on

void entry_taken(std::string_view word, std::string_view prompt)
{
    if (in_terminal)
        web_entry_taken(word.data(), static_cast<int>(word.size()), prompt.data(), static_cast<int>(prompt.size()));
}

void entry_note(const char* message, std::string_view prompt)
{
    if (in_terminal)
        web_entry_note(message, prompt.data(), static_cast<int>(prompt.size()));
}

void keep_line(std::string_view line)
{
    web_keep_line(line.data(), static_cast<int>(line.size()));
}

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
