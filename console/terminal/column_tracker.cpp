#include "terminal/column_tracker.h"

#include "terminal/echo.h"
#include "terminal/host.h"
#include "terminal/terminal.h"

namespace {

// A row's text is kept as far as this: a prompt is far shorter.
constexpr std::size_t most_row = 512;

} // namespace

void ColumnTracker::follow(unsigned char b)
{
    switch (seq_) {
    case Seq::escape:
        seq_ = b == '[' ? Seq::csi : Seq::none;
        nparams_ = 0;
        params_[0] = params_[1] = 0;
        return;
    case Seq::csi:
        if (b >= '0' && b <= '9') {
            if (nparams_ == 0)
                nparams_ = 1;
            if (nparams_ <= 2 && params_[nparams_ - 1] < 100000)
                params_[nparams_ - 1] = params_[nparams_ - 1] * 10 + (b - '0');
        } else if (b == ';') {
            nparams_ = nparams_ < 2 ? 2 : 3; // only the first two parameters matter
        } else if (b >= 0x40 && b <= 0x7E) {
            if (b == 'H' || b == 'f') {
                column_ = params_[1] > 0 ? params_[1] - 1 : 0;
                row_.clear();
            } else if (b == 'G') {
                column_ = params_[0] > 0 ? params_[0] - 1 : 0;
                row_.clear();
            }
            seq_ = Seq::none;
        }
        return;
    case Seq::none:
        break;
    }
    if (b == 0x1B) {
        seq_ = Seq::escape;
        return;
    }
    if (b == '\n' || b == '\r') {
        column_ = 0;
        if (b == '\n' && line_ends_ < (1 << 30)) // counted as far as an int holds it
            ++line_ends_;
        row_.clear();
        return;
    }
    blank_ = b == ' ' || b == '\t';
    if (b == '\t')
        column_ = (column_ / 8 + 1) * 8;
    else if (b == '\b')
        column_ = column_ > 0 ? column_ - 1 : 0;
    else if (!is_control(b) && !(utf8_ && (b & 0xC0) == 0x80))
        ++column_;
    // (The page keeps it too: the prompt names the entry's field there.)
    if ((line_mode_met || TERMINAL_KEEPS_RUN) && row_.size() < most_row && (b == '\t' || !is_control(b)))
        row_ += static_cast<char>(b);
}

void ColumnTracker::break_row(int width)
{
    int rest = width - fold_column(column_, width);
    if (soft_ && (rest > 0 || blank_)) {
        // Blanks, each a cell (with soft breaks no row's text is kept: that
        // is for a terminal's own line mode).
        for (; rest > 0; --rest)
            if (out_->put(' '))
                ++column_;
        return;
    }
    if (!out_->put('\n'))
        return;
    column_ = 0;
    row_.clear();
    if (breaks_ < (1 << 30))
        ++breaks_;
}

void ColumnTracker::echoed(std::string_view bytes)
{
    for (unsigned char b : bytes)
        follow(b);
}

std::size_t ColumnTracker::write(const char* s, std::size_t n)
{
    std::size_t done = out_->write(s, n);
    for (std::size_t i = 0; i < done; ++i)
        follow(static_cast<unsigned char>(s[i]));
    return done;
}
