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
    // program's text holds none: its escape sequences go aside).
    static constexpr char cell_mark = '\x1b';

    explicit FormCopy(std::streambuf* out) : PassThrough(out) {}

    // While an Aside lives, what goes through is not the form's own text
    // (escape sequences, a refusal's message, the form written again).
    class Aside {
    public:
        explicit Aside(FormCopy* copy) : copy_(copy)
        {
            if (copy_)
                ++copy_->aside_;
        }
        ~Aside()
        {
            if (copy_)
                --copy_->aside_;
        }
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;

    private:
        FormCopy* copy_;
    };

    void cleared();                     // the screen is blank: nothing kept
    void set_coloured() { coloured_ = true; }
    void went_to(int column, int line); // the cursor went to a cell
    void add(std::string_view text);    // text shown besides the stream's (an entry's word)

    // A refusal's message stands below the entry being read ("": none).
    void set_note(std::string note) { note_ = std::move(note); }

    bool coloured() const { return coloured_; }
    const std::string& kept() const { return kept_; }
    const std::string& note() const { return note_; }

    // The kept text from `at` to the next cell, or to the end; at a cell,
    // its column and line (as gotoxy cuts them), and `at` past it.
    std::string_view text_at(std::size_t& at) const;
    bool cell_at(std::size_t& at, int& column, int& line) const;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    std::string kept_;
    std::string note_;
    bool coloured_ = false;
    int aside_ = 0;
};
