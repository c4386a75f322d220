// Screen services of the three programs: clear, colours, cursor placement and
// the wait for a key. These are the only functions that touch the terminal;
// all text goes through std::cout.
#pragma once

#include <streambuf>
#include <string>

// A line end. On a terminal standard output is line buffered, so every line
// shows at once; on a pipe or a file lines are gathered into few writes. A
// prompt still shows before its entry is read: reading from a terminal
// flushes standard output first.
constexpr char line_end = '\n';

// Call first in main: looks once at whether standard input and output are
// terminals and prepares std::cout for them. `program` names the program in
// the message for a failed write.
void console_start(const char* program);

// Put the cursor on (column, line), counted from 0 at the top left. Each value
// is cut to its low 16 bits read as a signed number; a negative one leaves the
// cursor where it is.
void gotoxy(int column, int line);

// gotoxy, then the text.
void write_at(int column, int line, const char* text);

// Blank screen, cursor at the top left.
void clear_screen();

// Black text on a bright white background over the whole screen.
void set_colours();

// Hold the screen until a key is pressed (nothing when input is not a terminal).
void wait_key();

// Flush standard output; a failed write is reported on standard error and
// turns the status into 1. Returns the status to exit with.
int console_finish(int status);

// console_finish, then exit.
[[noreturn]] void console_exit(int status);

// A coordinate as the console takes it: the low 16 bits read as a signed number.
int cut16(int v);

// The bytes that move a terminal's cursor to (column, line), or "" when the
// cut values leave it in place.
std::string cursor_sequence(int column, int line);

// Passes text on to another stream buffer, turning every byte 0x80-0xFF
// (Latin-1) into its two-byte UTF-8 form.
class Latin1ToUtf8 : public std::streambuf {
public:
    explicit Latin1ToUtf8(std::streambuf* out) : out_(out) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    std::streambuf* out_;
};
