// The line editor of the entries on a terminal that echoes nothing itself (a
// POSIX terminal in the dialogue's mode, the web page's terminal). It touches
// no file descriptor: the caller feeds the keyboard's bytes and writes
// take_output() to the terminal. Its parts:
// - the queue: keys typed before an entry asks wait there, unseen, and are
//   handled when an entry reads them, at its prompt (line_editor.cpp);
// - the keys: bytes decoded into keys (key_decoder.h), each handled in one
//   switch that changes the line and its cursor (edits.cpp);
// - the words: Enter gives the line's first word to the entry, the line's
//   further words go to the next entries in turn (edits.cpp);
// - the history of the lines entered, for Up and Down (history.h);
// - the drawing: one refresh makes the screen show the line and its cursor
//   (refresh.cpp). A line stays on its row: one longer than the row has
//   room for is shown in part, around its cursor, a '<' in its first cell
//   where the line goes on to the left, so that no entry scrolls the form.
#pragma once

#include "platform.h"
#include "terminal/line_editor/history.h"
#include "terminal/line_editor/key_decoder.h"

#include <cstddef>
#include <string>
#include <string_view>

class LineEditor {
public:
    // A line keeps at most this many bytes, as a terminal in line mode does.
    // What is typed past it is not shown, and Enter then refuses the line.
    static constexpr std::size_t most = most_line;

    // The terminal's own erase, kill and word-erase characters.
    using Keys = KeyDecoder::Keys;

    enum class Event {
        none, // the queue is used up; feed more
        word,     // word() is the entry's word, echoed at its prompt
        end,      // Ctrl-D on an empty entry: the end of input
        too_long, // Enter on a line that lost bytes past `most`: it is dropped
                  // whole, and the entry's cells are blank again
    };

    explicit LineEditor(bool utf8 = true) : keys_(utf8) {}

    void set_keys(Keys keys) { keys_.set_keys(keys); }
    void set_utf8(bool utf8) { keys_.set_utf8(utf8); }

    // A new entry: the cursor stands at `column` of a terminal `width`
    // columns wide, right after the prompt. The line starts empty. Where
    // rows `break_words` (a screen narrower than the form), a line that does
    // not fit in the rest of the prompt's row is shown from the start of the
    // next row; so too where that rest is too short to show part of a line.
    void begin(int column, int width, bool break_words = false);


    // Keyboard bytes, queued until an entry takes them.
    void feed(std::string_view bytes);

    // Handles queued keys until the entry has a word, the input ends, or the
    // queue is used up.
    Event step();

    // The queue ended inside an escape sequence (a lone Escape so far, or a
    // sequence cut short). If no byte follows within a moment, call
    // sequence_timeout(): a lone ESC is the Escape key, anything else is
    // dropped.
    bool in_sequence() const { return keys_.in_sequence(); }
    void sequence_timeout();

    // After Event::word: the word, as the entry reads it.
    const std::string& word() const { return word_; }

    // The entry refused its word: the rest of that line's words go to
    // `line`, the keys queued after it to `later`, and the editor keeps
    // nothing of them.
    void drop_ahead(std::string& line, std::string& later);

    // Everything typed and not yet read is dropped (the wait for a key).
    void discard();

    // Bytes to write to the terminal since the last call.
    std::string take_output();

    // The screen was written again, up to the entry's prompt, for a
    // terminal `width` columns wide (its rows `break_words` or not): the
    // cursor now stands at `column`, and the entry typed so far is written
    // again from it.
    void redraw_at(int column, int width, bool break_words);

    // An entry is being read: begun, and no word given yet.
    bool active() const { return active_; }

    // The line is shown from the start of the row below the prompt's, the
    // rest of the prompt's row blanked (see begin).
    bool moved_down() const { return down_; }

    // After Event::word: the word as the screen shows it (its end, after a
    // '<', where it is longer than its row has room for).
    const std::string& shown() const { return part_ ? shown_ : line_; }

    // The lines entered, for Up and Down; the newest goes on to later runs.
    History& history() { return history_; }
    const History& history() const { return history_; }

    // The line being edited and its cursor (a byte offset): the state the
    // key tables and the fuzzer look at.
    const std::string& line() const { return line_; }
    std::size_t cursor() const { return cursor_; }

private:
    struct Pos {
        int row;
        int col; // equal to the width while a wrap is pending

        bool operator==(const Pos&) const = default;
    };
    enum class Redraw {
        changed, // from the first character changed since the last refresh
        whole,   // from the entry's first cell, everything below blanked first
    };

    // edits.cpp: what each key does to the line and its cursor.
    void handle(Key k);
    void insert(std::string_view ch);
    void erase(std::size_t from, std::size_t to);
    void erase_word();
    void set_line(std::string line);
    void recall(const std::string* line);
    void enter();
    void next_word_of_line();
    void give_word();

    // refresh.cpp: characters and cells, and the drawing.
    bool utf8() const { return keys_.utf8(); }
    std::size_t next_char(std::size_t at) const;
    std::size_t prev_char(std::size_t at) const;
    int char_width(std::size_t at) const;
    Pos pos_of(std::size_t index) const;   // where the character at index starts
    Pos place_of(std::size_t index) const; // where the cursor stands for index
    Pos char_start(std::size_t at, Pos p) const;
    bool moves_down() const;
    Pos write_char(std::size_t at, Pos p);
    void move_to(Pos to);
    void refresh(Redraw how = Redraw::changed);
    int span(bool down) const;
    bool fits(bool down) const;
    int room(bool down) const;
    int cells(std::size_t from, std::size_t to, int most) const;
    std::size_t back_within(std::size_t at, int used, int most) const;
    void draw_part(bool whole);
    void write_from(std::size_t from);
    void blank_after();
    void place_cursor();

    KeyDecoder keys_; // it knows whether the terminal is UTF-8
    int column_ = 0;
    int width_ = 80;
    bool break_words_ = false;

    // The state: the line and its cursor.
    std::string line_;
    std::size_t cursor_ = 0;
    bool overflow_ = false; // bytes typed past `most` were dropped from the line
    // The first byte of the line changed since the screen showed it
    // (std::string::npos: none).
    std::size_t changed_ = std::string::npos;

    // What the screen shows, relative to the entry's first cell.
    Pos phys_{0, 0};             // where the terminal's cursor is
    Pos end_{0, 0};              // where the line's text ends
    int last_row_ = 0;           // the lowest row the line has used
    std::size_t shown_size_ = 0; // the bytes of the line it shows
    bool down_ = false;          // it shows the line from the row below (moved_down)
    bool part_ = false;          // it shows part of the line, from first_
    std::size_t first_ = 0;      // the first byte shown
    std::size_t part_cursor_ = 0; // the cursor when the part was drawn
    std::string shown_;          // the bytes the row shows, when part_

    std::string queue_; // typed and not yet handled
    std::size_t queued_at_ = 0;
    std::string rest_; // the last line, less the words already given
    std::string word_;
    std::string out_;
    Event event_ = Event::none;
    bool active_ = false; // an entry is being read

    History history_;
};
