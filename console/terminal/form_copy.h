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
#include <vector>

class FormCopy : public PassThrough {
public:
    // Text past this many bytes gives up its oldest rows: a screen shows far
    // less, and a long run of steps would fill the memory.
    static constexpr std::size_t most = 1 << 20;

    // A cell gone to (when `to_cell`), then the text written from there.
    struct Step {
        bool to_cell;
        int column, line;
        std::string text;
    };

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
    const std::vector<Step>& steps() const { return steps_; }
    const std::string& note() const { return note_; }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    void keep(std::string_view text);
    void cut_oldest();

    std::vector<Step> steps_;
    std::size_t size_ = 0; // the bytes of text kept
    std::string note_;
    bool coloured_ = false;
    int aside_ = 0;
};
