#include "terminal/row_wrap.h"

#include "terminal/column_tracker.h"
#include "terminal/echo.h"

#include <algorithm>
#include <vector>

int RowWrap::width() const
{
    int w = width_();
    return w > 0 ? w : 80;
}

int RowWrap::column() const
{
    return fold_column(tracker_.column(), width());
}

bool RowWrap::pass(char c)
{
    return out_->put(c);
}

void RowWrap::settle()
{
    if (held_)
        finish_held();
    if (at_edge_ && word_.empty()) {
        tracker_.break_row(width());
        at_edge_ = false;
    }
    place_word();
}

// The word held back, on this row if it fits in what is left of it, else
// from the start of the next.
void RowWrap::place_word()
{
    if (word_.empty())
        return;
    auto cells = static_cast<int>(word_.size());
    int col = column(), w = width();
    if (at_edge_ || (col > 0 && col + cells > w && cells <= w))
        tracker_.break_row(width());
    at_edge_ = false;
    if (cells > w) {
        for (char c : word_)
            put_cut(c);
    } else {
        out_->write(word_.data(), word_.size());
    }
    word_.clear();
}

// A character of a word wider than the screen: the word is cut where the
// row ends, by a break, so that every row ends by a line end or a break.
bool RowWrap::put_cut(char c)
{
    if (column() >= width())
        tracker_.break_row(width());
    return pass(c);
}

std::size_t RowWrap::write(const char* s, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        if (tracker_.in_sequence()) {
            // An escape sequence goes through whole, as the tracker reads it.
            if (!pass(s[i]))
                return i;
            continue;
        }
        char c = s[i];
        if (held_) {
            lead(c);
            continue;
        }
        if (c == '\t' && column() == 0 && word_.empty() && !at_edge_) {
            held_ = true; // a row that begins with its indentation
            held_cells_ = indent_ = tab_end_ = 0;
            lead(c);
            continue;
        }
        if (!put(c))
            return i;
    }
    return n;
}

// A byte of a row held back: more of its indentation, more of its text, or
// its end, where the row is written (finish_held).
void RowWrap::lead(char c)
{
    auto b = static_cast<unsigned char>(c);
    if (is_control(b) && b != '\t') {
        finish_held(); // a line end, or an escape sequence: the row is whole
        put(c);
        return;
    }
    bool indenting = indent_ == row_.size(); // no text yet
    if (c == '\t') {
        held_cells_ = (held_cells_ / 8 + 1) * 8;
        if (indenting)
            tab_end_ = row_.size() + 1;
    } else {
        ++held_cells_;
    }
    if (indenting && (c == ' ' || c == '\t'))
        ++indent_;
    row_ += c;
    if (row_.size() >= most_held)
        finish_held(); // no table's row: what follows breaks as any text
}

// The row held back, whole or as far as it goes: as it is where it fits,
// else without its indentation.
void RowWrap::finish_held()
{
    if (static_cast<int>(held_cells_) <= width())
        release();
    else
        lay_tabbed();
}

// A row indented by tabs, wider than the screen: without its indentation
// (up to its last tab). Still wider, with tabs between its words (a table),
// it is laid out by its fields, each from its tab stop: as many as fit with
// their room up to the next field's stop, then the next row from the field
// that does not, whose stop starts it. The header's names and the rows'
// values stand at the same stops, so all break after the same fields, and
// each value stays under its name. Without tabs between words, the words
// break as any text's.
void RowWrap::lay_tabbed()
{
    held_ = false;
    std::string rest = row_.substr(tab_end_);
    row_.clear();
    struct Field {
        std::size_t from, to; // its bytes in rest
        int stop;             // the column it starts at, the row starting at 0
    };
    std::vector<Field> fields;
    int col = 0;
    for (std::size_t i = 0; i < rest.size();) {
        if (rest[i] == '\t') {
            col = (col / 8 + 1) * 8;
            ++i;
            continue;
        }
        Field f{i, i, col};
        for (; f.to < rest.size() && rest[f.to] != '\t'; ++f.to)
            ++col;
        fields.push_back(f);
        i = f.to;
    }
    // The last field's room is the stops' spacing before it, however short
    // its text: a header's "dy/dx" then takes the room its column's values
    // take, and the header breaks after the same fields as its rows.
    auto room_of = [&](std::size_t k) {
        int cells = static_cast<int>(fields[k].to - fields[k].from);
        if (k + 1 < fields.size())
            return fields[k + 1].stop - fields[k].stop;
        return k > 0 ? std::max(cells, fields[k].stop - fields[k - 1].stop) : cells;
    };
    int w = width();
    if (fields.size() < 2 || fields.back().stop + room_of(fields.size() - 1) <= w) {
        for (char c : rest)
            put(c);
        return;
    }
    // A row's later screen rows start indented, as the steps' table's do:
    // none is read as a row of the table's own (its x and y) on a phone.
    // Each field at its stop, less the screen row's offset, by blanks (the
    // terminal's own tab stops would not follow the indentation).
    int indent = std::min(continued, w / 8);
    int offset = 0; // the stop the screen's row starts at, less its indentation
    int at = 0;     // the cells written on the screen's row
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const Field& f = fields[k];
        if (k > 0 && f.stop - offset + room_of(k) > w) {
            tracker_.break_row(w);
            offset = f.stop - indent;
            at = 0;
        }
        int gap = k > 0 && at > 0 ? std::max(1, f.stop - offset - at) : f.stop - offset;
        if (gap > 0)
            out_->write(std::string(static_cast<std::size_t>(gap), ' ').data(), static_cast<std::size_t>(gap));
        int cells = static_cast<int>(f.to - f.from);
        write_field(std::string_view(rest).substr(f.from, f.to - f.from));
        at += gap + cells;
    }
}

// A field of a row laid out by its fields: as it is, or, wider than the
// screen, cut at each row's end.
void RowWrap::write_field(std::string_view text)
{
    if (static_cast<int>(text.size()) > width()) {
        for (char c : text)
            put_cut(c);
    } else {
        out_->write(text.data(), text.size());
    }
}

void RowWrap::table_row(std::string_view text, const std::size_t* ends, std::size_t fields)
{
    settle();
    int w = width();
    if (static_cast<int>(text.size()) <= w - column()) {
        out_->write(text.data(), text.size());
        return;
    }
    int indent = fields ? static_cast<int>(ends[0]) : 0; // the first field's cells
    int col = column();
    std::size_t at = 0;
    for (std::size_t k = 0; k < fields; ++k) {
        int cells = static_cast<int>(ends[k] - at);
        if (col > 0 && col + cells > w) {
            tracker_.break_row(w);
            col = indent + cells <= w ? indent : 0;
            for (int i = 0; i < col; ++i)
                pass(' ');
        }
        write_field(text.substr(at, ends[k] - at));
        col = cells > w ? column() : col + cells;
        at = ends[k];
    }
}

// The row held back written as it is.
void RowWrap::release()
{
    held_ = false;
    for (char c : row_)
        put(c);
    row_.clear();
}

// A byte of the program's text, as the rows break.
bool RowWrap::put(char c)
{
    auto b = static_cast<unsigned char>(c);
    if (!is_control(b) && b != ' ') {
        // Part of a word.
        if (cut_)
            return put_cut(c);
        word_ += c;
        if (static_cast<int>(word_.size()) > width()) {
            place_word();
            cut_ = true;
        }
        return true;
    }
    cut_ = false;
    if (b == ' ' || b == '\t') {
        place_word();
        // A blank at the edge, or a tab whose stop is at or past it (a
        // terminal would leave the cursor on the last column), ends the
        // row; the blanks after it are dropped.
        int col = column(), w = width();
        if (at_edge_ || col >= w || (b == '\t' && (col / 8 + 1) * 8 >= w)) {
            at_edge_ = true;
            return true;
        }
    } else {
        if ((b == '\n' || b == '\r') && word_.empty())
            at_edge_ = false; // the line end starts the next row itself
        settle();
    }
    return pass(c);
}

// A flush writes the word held back; a row ended at the edge waits for
// what follows (a line end needs no break).
bool RowWrap::flush()
{
    if (held_)
        finish_held();
    place_word();
    return out_->flush();
}
