// The standard streams on POSIX: which are terminals, the character set of
// the terminal's locale, and what is set up at the start and undone at the
// end.
#include "platform.h"
#include "interface/out.h"
#include "terminal/host.h"

#include "entries/words.h"
#include "output/latin1.h"
#include "posix/signals.h"
#include "posix/terminal_modes.h"
#include "terminal/terminal.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The locale's name for a category (LC_CTYPE, LC_NUMERIC) as the
// environment gives it: LC_ALL, else the category's own variable, else LANG
// (the first that is set and not empty).
const char* locale_name(const char* category)
{
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* name = std::getenv(variable);
        if (name && *name)
            return name;
    }
    return nullptr;
}

// The character set of the environment's locale. Only LC_CTYPE is looked
// at, and put back: the program's own locale stays "C", so numbers are read
// and written with a point. A locale that is not installed (setlocale
// refuses it) is known by its name's character set: es_ES.UTF-8 is UTF-8
// on a machine that has only C.UTF-8, as the terminal shows UTF-8 all the same.
Charset locale_charset()
{
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = old ? old : "C";
    Charset charset = Charset::ascii;
    if (std::setlocale(LC_CTYPE, "")) {
        const char* cs = nl_langinfo(CODESET);
        std::string set = cs ? cs : "";
        if (set == "UTF-8" || set == "utf8")
            charset = Charset::utf8;
        else if (set == "ISO-8859-1" || set == "ISO-8859-15")
            charset = Charset::latin1;
    } else {
        charset = locale_name_charset(locale_name("LC_CTYPE"));
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return charset;
}

} // namespace

// Asked of the environment's LC_NUMERIC, and put back: the program's own
// locale stays "C" (strtod and printf read and write a point). A locale that
// is not installed is known by its name.
bool decimal_comma()
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    bool comma = false;
    if (std::setlocale(LC_NUMERIC, "")) {
        const char* point = std::localeconv()->decimal_point;
        comma = point && std::strcmp(point, ",") == 0;
    } else {
        comma = locale_name_comma(locale_name("LC_NUMERIC"));
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    return comma;
}

bool platform_is_terminal(int fd)
{
    return isatty(fd) == 1;
}

void platform_start()
{
    // SIGPIPE is left as it was found: a reader that goes ends the program
    // quietly, as it ends the standard filters; where it was ignored, the
    // closed pipe is a write error, reported at the end.
    //
    // Piped or in a file under a UTF-8 locale, the text goes as UTF-8, as
    // every other program there writes it; elsewhere as the programs'
    // Latin-1 (under C and POSIX, the transcripts' bytes).
    Charset charset = locale_charset();
    if (!out_terminal && charset == Charset::utf8) {
        static CharsetOut piped(console_out.sink(), Charset::utf8);
        console_out.use(&piped);
    }
    if (out_terminal) {
        TerminalFace face = terminal_face(std::getenv("TERM"), std::getenv("NO_COLOR"), terminal_width());
        start_terminal_output(charset, face);
        if (in_terminal) {
            start_dialogue(charset == Charset::utf8, face.escapes);
        } else {
            // No dialogue (the keyboard piped), but a screen whose colours
            // are the program's: a signal that ends or stops it gives them
            // back all the same.
            catch_signals();
        }
    }
}

// console_out writes in the locale's character set already.
void write_in_locale(const char* latin1)
{
    console_out << latin1;
}

void platform_finish(int)
{
    end_dialogue();
    attributes_off();
    if (out_terminal && !in_terminal) // caught for the screen's sake alone
        release_signals();
}

std::size_t write_standard_output(const char* s, std::size_t n)
{
    std::size_t sent = 0;
    while (sent < n) {
        ssize_t w = write(STDOUT_FILENO, s + sent, n - sent);
        if (w > 0) {
            sent += static_cast<std::size_t>(w);
        } else if (w < 0 && errno == EINTR) {
            // a signal came (a resize, a stop and a continue): go on
        } else if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            struct pollfd p = {STDOUT_FILENO, POLLOUT, 0};
            while (poll(&p, 1, -1) < 0 && errno == EINTR) {
            }
        } else {
            if (w == 0)
                errno = 0;
            break;
        }
    }
    return sent;
}

int terminal_width()
{
    struct winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0)
        return ws.ws_col;
    return 80;
}

int platform_columns()
{
    return terminal_width();
}

void platform_yield() {}

// Only the page draws pictures.
int platform_picture_size()
{
    return 0;
}
void platform_picture_frame(const double*, int) {}
void platform_picture_row(const unsigned char*, int) {}
