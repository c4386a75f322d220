// What each platform's side provides (the folders posix/, windows/ and web/;
// on the two terminals driven by escape sequences, POSIX and the page, partly
// the code of terminal/, which asks in turn of its host what
// terminal/host.h says) to the console code shared by every platform: the
// streams, the screen and the editing of the entries. The programs use the
// headers of interface/; only the console's own code includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// ---- the streams ----------------------------------------------------------------

// Set once by console_open: standard input is a terminal (a console on
// Windows), and standard output is one.
extern bool in_terminal;
extern bool out_terminal;

// Whether standard input (0) or standard output (1) is a terminal.
bool platform_is_terminal(int fd);

// The columns of the terminal (the console, the page's terminal) standard
// output is, where it is one.
int platform_columns();

// Lets the page draw and take its keys in the middle of a long calculation
// (the program runs on the page's own thread); nothing elsewhere.
void platform_yield();

// The picture the page draws (console_picture_size and the rest, screen.h):
// 0 and nothing elsewhere.
int platform_picture_size();
void platform_picture_frame(const double* values, int n);
void platform_picture_row(const unsigned char* cells, int n);

// The platform's own preparation, once the two above are known.
void platform_start();

// Text of the command line's own (--help), Latin-1: written in the locale's
// character set, to a pipe too. (The dialogue's pipes stay Latin-1.)
void write_in_locale(const char* latin1);

// The run is over with `status`, its output flushed (the web page is told).
void platform_finish(int status);

// Writes the `n` bytes at `s` to standard output, all of them: a write that a
// signal interrupts goes on, and one that would block (a descriptor left
// non-blocking) waits until the output takes more, however long it is held
// (flow control, a slow link, a pipe not read). How many went: fewer when
// the output failed, errno then saying why (0: it said nothing).
std::size_t write_standard_output(const char* s, std::size_t n);

// ---- the screen -----------------------------------------------------------------
// Each platform provides the four operations of screen.h: gotoxy,
// clear_screen, set_colours and wait_key.

// set_colours has coloured the screen: from now on every way out (the end,
// a signal that ends the program, a stop) puts the terminal's own colours
// and attributes back after the last output, so that the shell goes on in
// them; the finished screen keeps its look. (POSIX; the page starts each
// run anew, and the Windows console keeps its colours.)
void colours_set();

// A coordinate as the Windows console takes it (the X and Y of a COORD): the
// low 16 bits read as a signed number. gotoxy cuts both values so everywhere.
inline int cut16(int v)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
}

// ---- the table of steps ---------------------------------------------------------

// The table that --pasos writes (interface/steps.h) is handed over as data
// where the platform lays it out itself: a terminal driven by escape
// sequences breaks its rows by their fields (on a narrow screen each value
// stays under its name), and the page's plot, CSV and screen reader take its
// rows. Elsewhere (a pipe, a file, the Windows console) its text alone goes
// to console_out.
bool takes_table();

// A row of the table, the header first: its text as a pipe gets it, without
// its line end, and where each of its fields ends in that text (a field is
// its padding and its word; the header's first holds its '#'). The line end
// after it goes to console_out.
void table_row(std::string_view text, const std::size_t* ends, std::size_t fields, bool header);

// The table is over.
void table_end();

// ---- the entries at the keyboard ------------------------------------------------

// The longest line an entry takes from the keyboard, as a terminal's own line
// mode keeps it. A longer line is refused whole, never cut, and the entry
// asked again.
constexpr std::size_t most_line = 4095;

// One read from the keyboard, into `text`: a word (the line editor splits
// its lines itself, and shows each word at its own prompt), a line as typed
// with its line end (a terminal's own line mode, the Windows console: its
// words are the next entries' in turn), the end of input, or a line longer
// than most_line bytes, dropped whole before any of it is handed over.
// Standard output is flushed before the read waits, so the prompt shows.
enum class KeyboardGave { word, line, end, too_long };
KeyboardGave read_keyboard(std::string& text);

// The entry refused its word, and everything typed ahead of it is dropped:
// what the platform held of the refused word's line (the words after it)
// goes to `line`, all else typed or pasted ahead (what the platform holds,
// what the keyboard has sent, a paste still arriving) to `later`, as typed,
// so that the refusal can say how much was dropped.
void keyboard_drop_ahead(std::string& line, std::string& later);

// The user's decimal separator is the comma: the locale's LC_NUMERIC on
// POSIX (installed, or known by its name), the Windows user's setting, the
// browser's language in the page.
bool decimal_comma();

// Standard output is a terminal too: the terminal types and shows UTF-8, so
// a refused word is shown as typed (see shown_word).
bool terminal_utf8();

// How each attempt at an entry is drawn is the platform's EntryDrawer, in a
// file of that name in its folder (terminal/entry_drawer.h,
// windows/entry_drawer.h), which entries/ includes by its name alone.
