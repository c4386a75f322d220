// The frame of a run, the same on every platform: the start (which streams
// are terminals, the command line, the screen cleared and coloured), the
// end (the closing, the wait, the status) and writing at a cell.
#include "run/command_line.h"
#include "interface/out.h"
#include "interface/screen.h"
#include "platform.h"
#include "run/exit_status.h"

#include <algorithm>


bool in_terminal = false;
bool out_terminal = false;

namespace {

// Which streams are terminals, and the platform's own start. (Line ends are
// a plain '\n'; standard output is flushed before the keyboard is waited
// for, so a prompt shows before its entry is typed.)
void console_start(const char* program)
{
    console_program = program;
    in_terminal = platform_is_terminal(0);
    out_terminal = platform_is_terminal(1);
    platform_start();
}

} // namespace

CommandLine console_open(const char* program, int argc, char** argv, const char* help, const char* own)
{
    console_start(program);
    CommandLine run = command_line(argc, argv, help, own);
    if (!run.dialogue) {
        run.status = console_finish(run.status);
        return run;
    }
    clear_screen();
    set_colours();
    return run;
}

int console_close(const char* closing)
{
    console_out << closing;
    wait_key();
    return console_finish(0);
}

int console_refused()
{
    return console_finish(1);
}

int console_columns()
{
    return out_terminal ? platform_columns() : 0;
}

void console_yield()
{
    platform_yield();
}

int console_picture_size()
{
    return std::clamp(platform_picture_size(), 0, 1000);
}

void console_picture_frame(const double* values, int n)
{
    platform_picture_frame(values, n);
}

void console_picture_row(const unsigned char* cells, int n)
{
    platform_picture_row(cells, n);
}

void write_at(int column, int line, const char* text)
{
    gotoxy(column, line);
    console_out << text;
}
