// The wait for a key in the web page: the page's terminal hands over one key,
// not echoed; after a resize the screen is written again for the new width.
#include "interface/screen.h"

#include "interface/out.h"
#include "platform.h"
#include "terminal/terminal.h"

#include <emscripten.h>


// clang-format off
// One key, not echoed; keys typed before the wait are dropped. 0 when the
// terminal was resized before a key came (the resize is then taken).
EM_ASYNC_JS(int, web_read_key, (), {
    return await Module['terminal'].readKey();
});
// clang-format on

void wait_key()
{
    if (!in_terminal || !out_terminal)
        return;
    console_out << wait_prompt;
    console_out.flush();
    drop_typed_keys();
    // Resized before the key: the screen written again for the new width.
    while (!web_read_key()) {
        write_screen_again();
    }
    console_out << '\n';
    console_out.flush();
}
