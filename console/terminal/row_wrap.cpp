#include "terminal/row_wrap.h"

#include "terminal/column_tracker.h"
#include "terminal/echo.h"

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
    return !traits_type::eq_int_type(out_->sputc(c), traits_type::eof());
}

void RowWrap::settle()
{
    if (at_edge_ && word_.empty()) {
        tracker_.break_row();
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
        tracker_.break_row();
    at_edge_ = false;
    if (cells > w) {
        for (char c : word_)
            put_cut(c);
    } else {
        out_->sputn(word_.data(), static_cast<std::streamsize>(word_.size()));
    }
    word_.clear();
}

// A character of a word wider than the screen: the word is cut where the
// row ends, by a break, so that every row ends by a line end or a break.
bool RowWrap::put_cut(char c)
{
    if (column() >= width())
        tracker_.break_row();
    return pass(c);
}

std::streamsize RowWrap::xsputn(const char* s, std::streamsize n)
{
    for (std::streamsize i = 0; i < n; ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        if (tracker_.in_sequence()) {
            // An escape sequence goes through whole, as the tracker reads it.
            if (!pass(s[i]))
                return i;
            continue;
        }
        if (!is_control(b) && b != ' ') {
            // Part of a word.
            if (cut_) {
                if (!put_cut(s[i]))
                    return i;
                continue;
            }
            word_ += s[i];
            if (static_cast<int>(word_.size()) > width()) {
                place_word();
                cut_ = true;
            }
            continue;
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
                continue;
            }
        } else {
            if ((b == '\n' || b == '\r') && word_.empty())
                at_edge_ = false; // the line end starts the next row itself
            settle();
        }
        if (!pass(s[i]))
            return i;
    }
    return n;
}

// A flush writes the word held back; a row ended at the edge waits for
// what follows (a line end needs no break).
int RowWrap::sync()
{
    place_word();
    return out_->pubsync();
}
