// The wait for a key on a POSIX terminal.
#include "interface/screen.h"

#include "interface/out.h"
#include "platform.h"
#include "posix/terminal_modes.h"
#include "terminal/host.h"
#include "terminal/terminal.h"

#include <cerrno>

#include <termios.h>
#include <unistd.h>

// When the keyboard and the screen are both the terminal: keys typed before
// the wait are dropped, and the one that ends it is not echoed; the rest of
// that key's sequence (an arrow's, say) goes too. With the keyboard piped and
// the screen a terminal, no wait: the output ends at the start of a row.
// After a resize or a stop the screen is written again.
void wait_key()
{
    if (wanted_mode() == Mode::user) {
        if (out_terminal)
            end_row();
        return;
    }
    console_out << wait_prompt;
    console_out.flush();
    bool line_mode = current_mode() != Mode::keys;
    if (line_mode)
        want_keys();
    drop_typed_keys();
    tcflush(STDIN_FILENO, TCIFLUSH);
    // Resized or continued while the output was written: the screen again
    // before the wait, as during it.
    if (take_key_events())
        write_screen_again();
    unsigned char key;
    ssize_t n;
    while ((n = read(STDIN_FILENO, &key, 1)) < 0 && errno == EINTR) {
        // Resized, or continued after a stop: the screen as it was, the
        // wait's prompt last.
        if (take_key_events()) {
            write_screen_again();
        }
    }
    if (n == 1 && key == 0x1B) {
        char rest[64];
        while (read_keys(rest, sizeof rest, 100) > 0) {
        }
    }
    if (line_mode)
        want_entries_mode();
    console_out << '\n';
    console_out.flush();
}
