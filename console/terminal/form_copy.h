// A copy of what the screen shows since it was last cleared, kept to write
// it all again where the terminal no longer shows it as written: after a
// stop and a continue (the shell has written over it), and when the
// terminal's width changes (its own reflow garbles the form). What is kept
// is what the program wrote, not the bytes sent for it: the text, the cells
// it went to and the entries' words, so that written again it is laid out
// for the width of then (at the form's cells, or flowing).
#pragma once

#include "output/pass_through.h"

#include <cstddef>
#include <string>
#include <string_view>

class FormCopy : public PassThrough {
public:
    // Text past this many bytes gives up its oldest rows: a screen shows far
    // less, and a long run of steps would fill the memory.
    static constexpr std::size_t most = 1 << 20;

    // In the copy a cell gone to is a mark that starts with ESC (the
    // program's text holds none: its escape sequences go aside), and a row of
    // the table of steps one that starts with GS, its fields' ends after it.
    static constexpr char cell_mark = '\x1b';
    static constexpr char table_mark = '\x1d';

    explicit FormCopy(Sink* out = nullptr) : PassThrough(out) {}

    // A write that begins with ESC is an escape sequence, not the form's
    // text. While an Aside of a copy lives, nothing that goes through it is
    // (the rows that take the flowing form down to a line, a refusal's
    // message, the form written again).
    class Aside {
    public:
        explicit Aside(FormCopy& copy) : copy_(copy) { ++copy_.aside_; }
        ~Aside() { --copy_.aside_; }
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;

    private:
        FormCopy& copy_;
    };

    void cleared();                     // the screen is blank: nothing kept
    void went_to(int column, int line); // the cursor went to a cell
    void add(std::string_view text);    // text shown besides the stream's (an entry's word)
    // A row of the table of steps, which the table's layout writes (its line
    // end comes through the stream).
    void table_row(std::string_view text, const std::size_t* ends, std::size_t fields);

    // A refusal's message stands below the entry being read, or none. (The
    // note written again from the copy is the note itself: a string assigned
    // from itself stays as it is.)
    void set_note(const char* note) { note_ = note; }
    void clear_note() { note_.clear(); }

    const std::string& note() const { return note_; }

    // What is kept, written again: each cell gone to by `to_cell` (gotoxy,
    // whose cells are not kept again meanwhile), each table row by
    // `to_table_row` (the table's layout), the text passed on as it was first.
    using TableRow = void (*)(std::string_view text, const std::size_t* ends, std::size_t fields);
    void write_again(void (*to_cell)(int column, int line), TableRow to_table_row);

    std::size_t write(const char* s, std::size_t n) override;

private:
    std::string kept_;
    std::string note_;
    int aside_ = 0; // the Asides alive
};
