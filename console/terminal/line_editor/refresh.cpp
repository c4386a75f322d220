// The drawing: where the line's characters stand on the terminal, and the
// one refresh that makes the screen show the line and its cursor. Cursor
// moves are relative to where the cursor is, so that they stay right when
// the screen has scrolled.
#include "terminal/line_editor/line_editor.h"

#include "terminal/escapes.h"
#include "terminal/line_editor/utf8.h"

#include <algorithm>

namespace {

bool before(int r1, int c1, int r2, int c2) { return r1 < r2 || (r1 == r2 && c1 < c2); }

} // namespace

// ---- characters and cells ---------------------------------------------------

std::size_t LineEditor::next_char(std::size_t at) const
{
    ++at;
    while (utf8() && at < line_.size() && continuation(static_cast<unsigned char>(line_[at])))
        ++at;
    return at;
}

std::size_t LineEditor::prev_char(std::size_t at) const
{
    --at;
    while (utf8() && at > 0 && continuation(static_cast<unsigned char>(line_[at])))
        --at;
    return at;
}

int LineEditor::char_width(std::size_t at) const
{
    if (!utf8() || static_cast<unsigned char>(line_[at]) < 0x80)
        return 1; // a line holds no control character: ASCII takes a cell
    return char_cells(decode(std::string_view(line_).substr(at, next_char(at) - at)));
}

// Where the character at `at` starts when the cursor stands at `p`: on the
// next row when it does not fit in this one, or when it begins a line
// moved down.
LineEditor::Pos LineEditor::char_start(std::size_t at, Pos p) const
{
    int cells = char_width(at);
    if (cells > 0 && (p.col + cells > width_ || (at == 0 && down_)))
        return {p.row + 1, 0};
    return p;
}

// A line that fits stays on its row: the prompt's, or the one below.
LineEditor::Pos LineEditor::pos_of(std::size_t index) const
{
    if (down_ && !line_.empty())
        return {1, cells(0, index, width_)};
    return {0, column_ + cells(0, index, width_)};
}

// The cells of the characters from `from` to `to`, counted as far as `most`
// (past it the count stops: a long line costs no more than its row).
int LineEditor::cells(std::size_t from, std::size_t to, int most) const
{
    int n = 0;
    for (std::size_t i = from; i < to && n <= most; i = next_char(i))
        n += char_width(i);
    return n;
}

// The cells from the line's first cell to the row's end.
int LineEditor::span(bool down) const
{
    return width_ - (down ? 0 : column_);
}

// The whole line fits there (its cursor then waits past the row's last
// cell, as a terminal's own echo leaves it).
bool LineEditor::fits(bool down) const
{
    return cells(0, line_.size(), span(down)) <= span(down);
}

// The cells a row has for part of a line: all but the last, which stays
// blank, so that no write wraps the row.
int LineEditor::room(bool down) const
{
    return span(down) - 1;
}

// The line goes to the row below when it does not fit in the rest of the
// prompt's row: where rows break between words, or where that rest has too
// little room for part of it.
bool LineEditor::moves_down() const
{
    constexpr int least_room = 8;
    return column_ > 0 && !line_.empty() && (break_words_ || room(false) < least_room) && !fits(false);
}

LineEditor::Pos LineEditor::place_of(std::size_t index) const
{
    Pos p = pos_of(index);
    if (p.col >= width_)
        p = {p.row + 1, 0}; // past the row's last cell: the next row's first
    return p;
}

// ---- the drawing ----------------------------------------------------------------

// The character at `at` written with the cursor at `p`; where the cursor is
// then. A character that goes to the next row (a wide one that does not
// fit, the first of a line moved down) leaves the cells behind it blanked.
LineEditor::Pos LineEditor::write_char(std::size_t at, Pos p)
{
    Pos start = char_start(at, p);
    if (start.row != p.row)
        out_.append(static_cast<std::size_t>(std::max(0, width_ - p.col)), ' ');
    out_.append(line_, at, next_char(at) - at);
    start.col += char_width(at);
    return start;
}

// A row below the line's last is reached by a line end.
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

// The screen made to show the line and its cursor. Only what changed is
// written: the line from its first character changed since the last
// refresh (typing at the end writes the character alone), then what the
// longer line before it left behind is blanked. Redraw::whole writes the
// line again from the entry's first cell, all of the screen below that cell
// blanked first.
void LineEditor::refresh(Redraw how)
{
    if (!active_)
        return;
    bool down = moves_down();
    bool part = !fits(down);
    if (down != down_ || part != part_)
        how = Redraw::whole; // the line takes or leaves the row below, or its row
    if (how == Redraw::whole) {
        if (shown_size_ > 0 || phys_ != Pos{0, column_}) {
            move_to({0, column_});
            out_ += esc::erase_below;
        }
        end_ = phys_;
        shown_size_ = 0;
        changed_ = 0;
    }
    down_ = down;
    part_ = part;
    if (part) {
        draw_part(how == Redraw::whole);
        return;
    }
    first_ = 0;
    if (changed_ != std::string::npos)
        write_from(std::min(changed_, line_.size()));
    changed_ = std::string::npos;
    shown_size_ = line_.size();
    place_cursor();
}

// The line from the byte `from` to its end, written where it goes.
void LineEditor::write_from(std::size_t from)
{
    Pos old_end = end_;
    Pos p = end_;
    if (from != shown_size_ || phys_ != end_) {
        // Not straight on from the end of what is shown: to where `from` goes.
        p = pos_of(from);
        if (p.col >= width_) // from the end of a line that ends at a row's end
            p = {p.row + 1, 0};
        move_to(p);
    }
    for (std::size_t i = from; i < line_.size(); i = next_char(i))
        p = write_char(i, p);
    phys_ = end_ = p;
    last_row_ = std::max(last_row_, p.row);
    if (before(p.row, p.col, old_end.row, old_end.col))
        blank_after();
}

// The cells after the end of the line, on its row (a line that fits never
// leaves its row).
void LineEditor::blank_after()
{
    if (end_.col < width_)
        out_ += esc::erase_row_end;
}

// The cursor to its place; at the end of what was just written it stays
// where the writing left it (with a wrap pending at a row's end, as a
// terminal's own echo leaves it).
void LineEditor::place_cursor()
{
    if (cursor_ == line_.size() && phys_ == end_)
        return;
    move_to(place_of(cursor_));
}

// From `at` back, with `used` of the `most` cells taken already, as far as
// the room goes: a part that does not start the line takes a cell more, for
// its '<'. The walk is as long as the row: a long line costs no more.
std::size_t LineEditor::back_within(std::size_t at, int used, int most) const
{
    while (at > 0) {
        std::size_t p = prev_char(at);
        int w = char_width(p);
        if ((p > 0) + used + w >= most)
            break;
        used += w;
        at = p;
    }
    return at;
}

// A line longer than its row has room for: the part of it around the
// cursor, on the line's row, after a '<' where the line goes on to the left.
// The part moves only as far as the cursor needs, and shows as much of the
// line's end as fits: typing at the end shows the end, as it is typed.
void LineEditor::draw_part(bool whole)
{
    if (!whole && changed_ == std::string::npos && cursor_ == part_cursor_)
        return; // nothing changed (a key past the line's limit, say)
    const int row = down_ ? 1 : 0, start = down_ ? 0 : column_, most = room(down_);
    // (first_ stands at a character: it moves by characters, and goes back
    // to the start with a new line.)
    if (cursor_ < first_)
        first_ = cursor_;
    // The cursor's cell in the room; then no room left blank while the line
    // has more to the left.
    first_ = std::max(first_, back_within(cursor_, 0, most));
    first_ = back_within(first_, cells(first_, line_.size(), most), most);
    int col = start + (first_ > 0), cursor_col = col;
    std::size_t end = first_;
    for (; end < line_.size(); end = next_char(end)) {
        int w = char_width(end);
        if (col + w > start + most)
            break;
        if (end < cursor_)
            cursor_col += w;
        col += w;
    }
    shown_.clear();
    if (first_ > 0)
        shown_ += '<';
    shown_.append(line_, first_, end - first_);
    move_to({row, start});
    out_ += shown_;
    out_ += esc::erase_row_end;
    phys_ = end_ = {row, col};
    last_row_ = row;
    shown_size_ = line_.size();
    changed_ = std::string::npos;
    part_cursor_ = cursor_;
    move_to({row, cursor_col});
}
