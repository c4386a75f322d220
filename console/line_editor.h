// The line editor of the entries on a terminal that echoes nothing itself (a
// POSIX terminal in the dialogue's mode, the web page's terminal). Keys come
// in as the terminal's bytes; the editor keeps the line, its cursor and the
// earlier lines, and says what to write to show them. It touches no file
// descriptor: the caller reads the keyboard, feeds the bytes and writes
// take_output().
//
// Keys typed before an entry asks wait in the queue, unseen: they are echoed
// when an entry reads them, at its prompt. Enter gives the line's first word
// to the entry; the line's further words go to the next entries in turn.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class LineEditor {
public:
    // A terminal in line mode keeps at most this many bytes of a line.
    static constexpr std::size_t most = 4095;

    // The terminal's own erase, kill and word-erase characters.
    struct Keys {
        unsigned char erase = 0x7F;
        unsigned char kill = 0x15;
        unsigned char werase = 0x17;
    };

    enum class Event {
        none, // the queue is used up; feed more
        word, // word() is the entry's word, echoed at its prompt
        end,  // Ctrl-D on an empty entry: the end of input
    };

    explicit LineEditor(bool utf8 = true) : utf8_(utf8) {}

    void set_keys(Keys keys) { keys_ = keys; }
    void set_utf8(bool utf8) { utf8_ = utf8; }

    // A new entry: the cursor stands at `column` of a terminal `width`
    // columns wide, right after the prompt. The line starts empty.
    void begin(int column, int width);

    // The terminal is now `width` columns wide and has reflowed its rows:
    // the entry now starts at `column`.
    void resize(int column, int width);

    // Keyboard bytes, queued until an entry takes them.
    void feed(std::string_view bytes);

    // Handles queued keys until the entry has a word, the input ends, or the
    // queue is used up.
    Event step();

    // The queue ended inside an escape sequence (a lone Escape so far, or a
    // sequence cut short). If no byte follows within a moment, call
    // sequence_timeout(): a lone ESC is the Escape key, anything else is
    // dropped.
    bool in_sequence() const { return seq_ != Seq::none; }
    void sequence_timeout();

    // After Event::word: the word, as the entry reads it.
    const std::string& word() const { return word_; }

    // The entry refused its word: the rest of that line's words are dropped.
    void drop_line() { rest_.clear(); }

    // Everything typed and not yet read is dropped (the wait for a key).
    void discard();

    // Bytes to write to the terminal since the last call.
    std::string take_output();

    // After the program was stopped and continued: the cursor now stands at
    // `column` (the entry's text is no longer on screen there); the entry
    // typed so far is written again from it.
    void redraw_at(int column);

    // The column where the terminal's cursor is now.
    int cursor_column() const { return phys_.col < width_ ? phys_.col : width_ - 1; }

    // The earlier lines, oldest first, each ended by '\n'; Up and Down walk
    // them. remember() adds one (not twice in a row).
    const std::string& history() const { return history_; }
    std::string_view newest() const;
    void remember(std::string_view line);

    // For tests: the line being edited and its cursor (a byte offset).
    const std::string& line() const { return line_; }
    std::size_t cursor() const { return cursor_; }

private:
    struct Pos {
        int row;
        int col; // equal to the width while a wrap is pending
    };
    enum class Key { none, left, right, home, end, del, up, down, escape };
    enum class Seq { none, esc, csi, ss3, csi_bracket, mouse };

    void key(unsigned char b);
    void sequence_byte(unsigned char b);
    static Key cursor_key(unsigned char final);
    void special(Key k);
    void control(unsigned char b);
    void insert(std::string_view ch);
    void enter();
    std::string_view history_line(std::size_t start) const;

    // Characters in the line: where the one at `at` ends, and where the one
    // before it starts.
    std::size_t next_char(std::size_t at) const;
    std::size_t prev_char(std::size_t at) const;
    int char_width(std::size_t at) const;

    // Screen layout, relative to the entry's first cell.
    Pos pos_of(std::size_t index) const; // where the character at index starts
    Pos place_of(std::size_t index) const; // where the cursor stands for index
    Pos advance(Pos p, int cells) const;
    Pos write_char(std::size_t at, Pos p);
    void move_to(Pos to);
    void render(std::size_t from);
    void set_line(std::string line);
    void erase_range(std::size_t from, std::size_t to);

    bool utf8_;
    Keys keys_;
    int column_ = 0;
    int width_ = 80;

    std::string line_;
    std::size_t cursor_ = 0;
    Pos phys_{0, 0};   // where the terminal's cursor is
    Pos end_{0, 0};    // where the line's text ends on screen
    int last_row_ = 0; // the lowest row the line has used

    std::string queue_; // typed and not yet handled
    std::size_t queued_at_ = 0;
    std::string rest_; // the last line, less the words already given
    std::string word_;
    std::string out_;
    Event event_ = Event::none;
    bool active_ = false; // an entry is being read

    std::string pending_char_; // a UTF-8 character whose bytes are still coming
    std::size_t pending_need_ = 0;

    Seq seq_ = Seq::none;
    std::string params_;
    int mouse_left_ = 0;

    std::string history_;
    std::size_t recalled_ = 0; // where the line shown starts in history_;
                               // history_.size() while on the line typed
    std::string typed_;        // that line, while an earlier one is shown
};

// Cells a terminal gives the Unicode character `c`: 0 for combining marks, 2
// for wide East Asian characters, else 1.
int char_cells(char32_t c);
