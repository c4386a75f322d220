#include "line_editor.h"

#include "escapes.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// Ranges of code points that take no cell (combining marks, zero-width
// characters) and two cells (wide and fullwidth East Asian characters),
// the common ones.
struct Range {
    char32_t first, last;
};

constexpr Range zero_width[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
};

constexpr Range wide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

template <std::size_t N>
bool in(const Range (&ranges)[N], char32_t c)
{
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Bytes that follow a UTF-8 lead byte, or -1 for a byte that starts none.
int continuations(unsigned char b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return 1;
    if (b >= 0xE0 && b <= 0xEF)
        return 2;
    if (b >= 0xF0 && b <= 0xF4)
        return 3;
    return -1;
}

char32_t decode(std::string_view s)
{
    auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    switch (s.size()) {
    case 2: return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    case 3: return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    case 4: return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    default: return b(0);
    }
}

// The first word of `from` (blanks separate words) into `word`, taken out
// of `from` with the blanks before it; false when there is none.
bool first_word(std::string& from, std::string& word)
{
    std::size_t start = from.find_first_not_of(' ');
    if (start == std::string::npos) {
        from.clear();
        return false;
    }
    std::size_t end = std::min(from.find(' ', start), from.size());
    word.assign(from, start, end - start);
    from.erase(0, end);
    return true;
}

bool before(int r1, int c1, int r2, int c2) { return r1 < r2 || (r1 == r2 && c1 < c2); }

constexpr char ctrl(char c) { return static_cast<char>(c & 0x1F); }

} // namespace

int char_cells(char32_t c)
{
    if (in(zero_width, c))
        return 0;
    if (in(wide, c))
        return 2;
    return 1;
}

// ---- the queue and the keys -------------------------------------------------

void LineEditor::begin(int column, int width)
{
    column_ = column;
    width_ = width > 0 ? width : 80;
    line_.clear();
    cursor_ = 0;
    phys_ = end_ = {0, column_};
    last_row_ = 0;
    recalled_ = history_.size();
    typed_.clear();
    active_ = true;
}

void LineEditor::resize(int column, int width)
{
    column_ = column;
    width_ = width > 0 ? width : 80;
    // The terminal has reflowed the rows: the entry's cells follow its width.
    end_ = pos_of(line_.size());
    phys_ = cursor_ == line_.size() ? end_ : pos_of(cursor_);
    last_row_ = end_.row;
}

void LineEditor::feed(std::string_view bytes)
{
    queue_.append(bytes);
}

LineEditor::Event LineEditor::step()
{
    if (first_word(rest_, word_)) {
        // The next word of a line typed for an earlier entry: shown at this
        // entry's prompt, as if typed there.
        out_ += word_;
        out_ += '\n';
        active_ = false;
        return Event::word;
    }
    event_ = Event::none;
    while (queued_at_ < queue_.size() && event_ == Event::none)
        key(static_cast<unsigned char>(queue_[queued_at_++]));
    if (queued_at_ == queue_.size()) {
        queue_.clear();
        queued_at_ = 0;
    }
    if (event_ != Event::none)
        active_ = false;
    return event_;
}

void LineEditor::sequence_timeout()
{
    Seq was = seq_;
    seq_ = Seq::none;
    if (was == Seq::esc)
        special(Key::escape);
}

void LineEditor::discard()
{
    queue_.clear();
    queued_at_ = 0;
    rest_.clear();
    seq_ = Seq::none;
    pending_char_.clear();
    pending_need_ = 0;
    line_.clear();
    cursor_ = 0;
}

std::string LineEditor::take_output()
{
    std::string out;
    out.swap(out_);
    return out;
}

std::string_view LineEditor::history_line(std::size_t start) const
{
    return std::string_view(history_).substr(start, history_.find('\n', start) - start);
}

std::string_view LineEditor::newest() const
{
    if (history_.empty())
        return {};
    return history_line(history_.size() < 2 ? 0 : history_.rfind('\n', history_.size() - 2) + 1);
}

void LineEditor::remember(std::string_view line)
{
    if (history_.empty() || newest() != line) {
        history_ += line;
        history_ += '\n';
    }
    recalled_ = history_.size();
}

void LineEditor::key(unsigned char b)
{
    if (seq_ != Seq::none) {
        sequence_byte(b);
        return;
    }
    if (pending_need_ > 0) {
        if (continuation(b)) {
            pending_char_ += static_cast<char>(b);
            if (--pending_need_ == 0) {
                insert(pending_char_);
                pending_char_.clear();
            }
            return;
        }
        pending_char_.clear(); // a character cut short is dropped
        pending_need_ = 0;
    }
    if (b == '\r' || b == '\n') {
        enter();
    } else if (b == 0x1B) {
        seq_ = Seq::esc;
    } else if (b == '\t') {
        insert(" "); // Tab separates words as a blank does
    } else if ((keys_.erase && b == keys_.erase) || b == 0x7F || b == ctrl('H')) {
        if (cursor_ > 0)
            erase_range(prev_char(cursor_), cursor_);
    } else if ((keys_.kill && b == keys_.kill) || b == ctrl('U')) {
        set_line("");
    } else if ((keys_.werase && b == keys_.werase) || b == ctrl('W')) {
        std::size_t from = cursor_;
        while (from > 0 && line_[from - 1] == ' ')
            --from;
        while (from > 0 && line_[from - 1] != ' ')
            --from;
        erase_range(from, cursor_);
    } else if (b < 0x20) {
        control(b);
    } else if (b < 0x80 || !utf8_) {
        insert(std::string(1, static_cast<char>(b)));
    } else if (int need = continuations(b); need > 0) {
        pending_char_.assign(1, static_cast<char>(b));
        pending_need_ = static_cast<std::size_t>(need);
    }
    // Any other byte of a UTF-8 terminal starts no character: dropped.
}

void LineEditor::control(unsigned char b)
{
    switch (static_cast<char>(b)) {
    case ctrl('A'): special(Key::home); break;
    case ctrl('B'): special(Key::left); break;
    case ctrl('D'):
        if (line_.empty())
            event_ = Event::end;
        else
            special(Key::del);
        break;
    case ctrl('E'): special(Key::end); break;
    case ctrl('F'): special(Key::right); break;
    case ctrl('K'): erase_range(cursor_, line_.size()); break;
    default: break; // other control characters are never part of an entry
    }
}

// After ESC: CSI (ESC [) and SS3 (ESC O) sequences name the editing keys;
// every other sequence is read to its end and dropped, whatever its bytes.
void LineEditor::sequence_byte(unsigned char b)
{
    switch (seq_) {
    case Seq::esc:
        if (b == '[') {
            seq_ = Seq::csi;
            params_.clear();
        } else if (b == 'O') {
            seq_ = Seq::ss3;
        } else if (b == 0x1B) {
            special(Key::escape); // the first was Escape alone
        } else {
            seq_ = Seq::none; // Alt and a key
        }
        return;
    case Seq::ss3:
        seq_ = Seq::none;
        special(cursor_key(b)); // F1-F4 and the keypad name none
        return;
    case Seq::csi_bracket: // the Linux console's F1-F5: ESC [ [ A..E
        seq_ = Seq::none;
        return;
    case Seq::mouse: // ESC [ M and three bytes of any value
        if (--mouse_left_ == 0)
            seq_ = Seq::none;
        return;
    case Seq::csi:
        break;
    case Seq::none:
        return;
    }
    if (params_.empty() && b == '[') {
        seq_ = Seq::csi_bracket;
    } else if (params_.empty() && b == 'M') {
        seq_ = Seq::mouse;
        mouse_left_ = 3;
    } else if (b >= 0x20 && b <= 0x3F) {
        if (params_.size() < 32)
            params_ += static_cast<char>(b);
    } else if (b >= 0x40 && b <= 0x7E) {
        seq_ = Seq::none;
        bool plain = params_.empty() || (params_[0] >= '0' && params_[0] <= ';');
        int first = 0;
        for (char c : params_) {
            if (c < '0' || c > '9')
                break;
            first = std::min(first * 10 + (c - '0'), 100000);
        }
        if (!plain)
            return;
        if (b != '~')
            special(cursor_key(b));
        else if (first == 1 || first == 7)
            special(Key::home);
        else if (first == 4 || first == 8)
            special(Key::end);
        else if (first == 3)
            special(Key::del);
    } else {
        // A control byte inside a sequence ends it; the byte is a key.
        seq_ = Seq::none;
        key(b);
    }
}

// The key that ends ESC [ or ESC O with `final`: the arrows, Home and End.
LineEditor::Key LineEditor::cursor_key(unsigned char final)
{
    switch (final) {
    case 'A': return Key::up;
    case 'B': return Key::down;
    case 'C': return Key::right;
    case 'D': return Key::left;
    case 'H': return Key::home;
    case 'F': return Key::end;
    default: return Key::none;
    }
}

void LineEditor::special(Key k)
{
    switch (k) {
    case Key::left:
        if (cursor_ > 0)
            cursor_ = prev_char(cursor_);
        break;
    case Key::right:
        if (cursor_ < line_.size())
            cursor_ = next_char(cursor_);
        break;
    case Key::home: cursor_ = 0; break;
    case Key::end: cursor_ = line_.size(); break;
    case Key::del:
        if (cursor_ < line_.size())
            erase_range(cursor_, next_char(cursor_));
        return;
    case Key::escape: set_line(""); return;
    case Key::up:
        if (recalled_ > 0) {
            if (recalled_ == history_.size())
                typed_ = line_;
            // The start of the line before: after the '\n' that ends the one before it.
            recalled_ = recalled_ < 2 ? 0 : history_.rfind('\n', recalled_ - 2) + 1;
            set_line(std::string(history_line(recalled_)));
        }
        return;
    case Key::down:
        if (recalled_ < history_.size()) {
            recalled_ = history_.find('\n', recalled_) + 1;
            set_line(recalled_ == history_.size() ? typed_ : std::string(history_line(recalled_)));
        }
        return;
    case Key::none: return;
    }
    if (active_)
        move_to(place_of(cursor_));
}

void LineEditor::insert(std::string_view ch)
{
    if (line_.size() + ch.size() > most)
        return; // a terminal in line mode drops the rest of a long line too
    bool at_end = cursor_ == line_.size();
    std::size_t from = cursor_;
    line_.insert(cursor_, ch);
    cursor_ += ch.size();
    if (!active_)
        return;
    if (at_end && phys_.row == end_.row && phys_.col == end_.col) {
        // Typing at the end: the character alone is written.
        phys_ = end_ = write_char(from, end_);
        last_row_ = std::max(last_row_, end_.row);
        return;
    }
    render(from);
}

void LineEditor::erase_range(std::size_t from, std::size_t to)
{
    if (from >= to)
        return;
    line_.erase(from, to - from);
    cursor_ = from;
    if (active_)
        render(from);
}

void LineEditor::set_line(std::string line)
{
    line_ = std::move(line);
    cursor_ = line_.size();
    if (active_)
        render(0);
}

void LineEditor::enter()
{
    rest_ = line_;
    if (!first_word(rest_, word_)) {
        // Nothing to read: the same entry, in place.
        set_line("");
        return;
    }
    remember(line_);
    // The line keeps its first word only, then a line end, as the echo of
    // that word typed alone would leave it.
    Pos raw_end = pos_of(line_.size());
    if (line_ != word_ || phys_.row != raw_end.row || phys_.col != raw_end.col) {
        move_to({0, column_});
        out_ += esc::erase_below;
        out_ += word_;
    }
    out_ += '\n';
    line_.clear();
    cursor_ = 0;
    event_ = Event::word;
}

// ---- characters and cells ---------------------------------------------------

std::size_t LineEditor::next_char(std::size_t at) const
{
    ++at;
    while (utf8_ && at < line_.size() && continuation(static_cast<unsigned char>(line_[at])))
        ++at;
    return at;
}

std::size_t LineEditor::prev_char(std::size_t at) const
{
    --at;
    while (utf8_ && at > 0 && continuation(static_cast<unsigned char>(line_[at])))
        --at;
    return at;
}

int LineEditor::char_width(std::size_t at) const
{
    if (!utf8_)
        return 1;
    return char_cells(decode(std::string_view(line_).substr(at, next_char(at) - at)));
}

LineEditor::Pos LineEditor::advance(Pos p, int cells) const
{
    if (cells > 0 && p.col + cells > width_)
        p = {p.row + 1, 0}; // the character goes to the next row
    p.col += cells;
    return p;
}

LineEditor::Pos LineEditor::pos_of(std::size_t index) const
{
    Pos p{0, column_};
    for (std::size_t i = 0; i < index && i < line_.size(); i = next_char(i))
        p = advance(p, char_width(i));
    if (index < line_.size()) {
        int cells = char_width(index);
        if (cells > 0 && p.col + cells > width_)
            p = {p.row + 1, 0};
    }
    return p;
}

LineEditor::Pos LineEditor::place_of(std::size_t index) const
{
    Pos p = pos_of(index);
    if (p.col >= width_)
        p = {p.row + 1, 0}; // past the row's last cell: the next row's first
    return p;
}

// The character at `at` written with the cursor at `p`; where the cursor is
// then. A wide character that does not fit in the row goes to the next one,
// the cell left behind blanked.
LineEditor::Pos LineEditor::write_char(std::size_t at, Pos p)
{
    int cells = char_width(at);
    if (cells > 0 && p.col + cells > width_) {
        out_.append(static_cast<std::size_t>(std::max(0, width_ - p.col)), ' ');
        p = {p.row + 1, 0};
    }
    out_.append(line_, at, next_char(at) - at);
    p.col += cells;
    return p;
}

// Cursor moves relative to where it is, so that they stay right when the
// screen has scrolled. A row below the line's last is reached by a line end.
void LineEditor::move_to(Pos to)
{
    if (to.row > last_row_) {
        move_to({last_row_, 0});
        for (; phys_.row < to.row; ++phys_.row)
            out_ += "\r\n";
        phys_.col = 0;
        last_row_ = to.row;
    }
    if (to.row < phys_.row)
        out_ += esc::rows_up(phys_.row - to.row);
    else if (to.row > phys_.row)
        out_ += esc::rows_down(to.row - phys_.row);
    if (to.col != phys_.col || to.row != phys_.row) {
        if (to.col == 0)
            out_ += '\r';
        else
            out_ += esc::to_column(to.col);
    }
    phys_ = to;
}

// The line written again from the character at `from` to its end; what the
// longer line before it left behind is blanked; then the cursor to its place.
void LineEditor::render(std::size_t from)
{
    Pos old_end = end_;
    Pos p = pos_of(from);
    if (p.col >= width_) // from the end of a line that ends at a row's end
        p = {p.row + 1, 0};
    move_to(p);
    for (std::size_t i = from; i < line_.size(); i = next_char(i))
        p = write_char(i, p);
    phys_ = end_ = p;
    last_row_ = std::max(last_row_, p.row);
    if (before(p.row, p.col, old_end.row, old_end.col)) {
        if (p.col < width_)
            out_ += esc::erase_row_end;
        for (int row = p.row + 1; row <= last_row_; ++row) {
            move_to({row, 0});
            out_ += esc::erase_row_end;
        }
        last_row_ = end_.row;
    }
    move_to(place_of(cursor_));
}

void LineEditor::redraw_at(int column)
{
    column_ = column;
    phys_ = end_ = {0, column_};
    last_row_ = 0;
    render(0);
}
