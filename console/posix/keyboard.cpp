// The keyboard's bytes on POSIX: standard input read as it comes.
#include "platform.h"
#include "terminal/host.h"
#include "terminal/terminal.h"
#include "posix/terminal_modes.h"

#include <cerrno>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

long read_keys(char* buf, std::size_t size, int wait_ms)
{
    if (wait_ms >= 0) {
        struct pollfd p = {STDIN_FILENO, POLLIN, 0};
        int ready = poll(&p, 1, wait_ms);
        if (ready == 0)
            return 0;
        if (ready < 0)
            return errno == EINTR ? 0 : -1;
    }
    ssize_t n = read(STDIN_FILENO, buf, size);
    if (n > 0)
        return static_cast<long>(n);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return 0;
    return -1; // the end of input, or a read error, which ends it too
}

std::string keys_held_at_stop()
{
    return take_held_line();
}

// A line typed ahead and not yet ended, which a terminal's line mode keeps
// from the program until Enter, is dropped with the rest.
void entry_refused()
{
    tcflush(STDIN_FILENO, TCIFLUSH);
}

