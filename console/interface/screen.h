// Screen services of the programs: clear, colours, cursor placement and the
// wait for a key. With the entry reader, these are the only code that
// touches the terminal; all text goes through console_out.
#pragma once

// What the command line asks for: the dialogue, or an end with its status.
// No argument: the dialogue. --pasos adds the method's steps after the
// report, --error an estimate of the result's error, --orden the method's
// convergence measured; --help and --version
// are what package users expect, and no dialogue can reach them.
struct CommandLine {
    bool dialogue; // the dialogue runs
    bool pasos;    // with the steps
    bool error;    // with the estimate of the error
    bool orden;    // with the method's convergence measured
    bool own;      // with the program's own option
    int status;    // when it does not: 0 after --help or --version, 2 else
};
// The frame of a run. console_open first in main: looks once at whether
// standard input and output are terminals and prepares the standard streams
// for them, reads the command line (`help` is the text of --help), then
// clears and colours the screen. When the command line ends the run
// (--help, --version, a wrong argument), main returns `status` at once:
//     CommandLine run = console_open("name", argc, argv, help);
//     if (!run.dialogue)
//         return run.status;
// `program` names the program in --version and in the message for a failed
// write.
// `own`, where the program has one, is an option of its own ("--mapa"),
// taken as the others are.
CommandLine console_open(const char* program, int argc, char** argv, const char* help, const char* own = nullptr);

// The last of main: the closing literal, the wait for a key, standard output
// flushed and checked. Returns the status to return from main (0, or 1 after
// a failed write).
int console_close(const char* closing);

// The columns of the terminal standard output goes to (at the moment); 0
// where it goes to a pipe or a file.
int console_columns();

// Between the pieces of a long calculation (a program's --orden, its map):
// in the page, the page draws and takes its keys; elsewhere nothing.
void console_yield();

// A picture of a calculation that the page draws (syssolve's map of its
// starts): the side, in cells, that the page asks for (at most 1000), or 0
// where nothing draws one (a terminal, a pipe, a file). The frame is what
// the picture stands for, as numbers its program and the page agree on;
// then each row of cells, top first, each cell a class from 0 to 255.
int console_picture_size();
void console_picture_frame(const double* values, int n);
void console_picture_row(const unsigned char* cells, int n);

// What main returns when an entry has ended the run (see entry.h): status 1.
int console_refused();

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
