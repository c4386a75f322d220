#include "terminal/form_copy.h"

#include "platform.h"

void FormCopy::cleared()
{
    kept_.clear();
    note_.clear();
}

// A cell's mark: ESC, then the column's and the line's low 16 bits (all
// gotoxy reads of them), each in three bytes of six bits from '@' on, so
// that no mark holds a line end or an ESC.
void FormCopy::went_to(int column, int line)
{
    if (aside_ != 0)
        return;
    char mark[7] = {cell_mark};
    for (int i = 0; i < 6; ++i)
        mark[1 + i] = static_cast<char>('@' + (((i < 3 ? column : line) >> (6 * (i % 3))) & 63));
    add(std::string_view(mark, 7));
}

// Past the limit the oldest rows go, down to half the limit, from a line
// end on: what is left starts a row, and holds more rows than any screen.
// (A cell's mark holds no line end.)
void FormCopy::add(std::string_view text)
{
    kept_.append(text);
    if (kept_.size() > most) {
        std::size_t end = kept_.find('\n', kept_.size() - most / 2);
        kept_.erase(0, end == std::string::npos ? kept_.size() : end + 1);
    }
}

void FormCopy::write_again(void (*to_cell)(int column, int line))
{
    ++aside_;
    for (std::size_t at = 0, end; at < kept_.size(); at = end) {
        if (kept_[at] == cell_mark && at + 7 <= kept_.size()) {
            int column = 0, line = 0;
            for (int i = 0; i < 6; ++i)
                (i < 3 ? column : line) |= (kept_[at + 1 + static_cast<std::size_t>(i)] - '@') << (6 * (i % 3));
            to_cell(cut16(column), cut16(line));
            at += 7;
        }
        end = kept_.find(cell_mark, at);
        if (end == std::string::npos)
            end = kept_.size();
        out_->write(kept_.data() + at, end - at);
    }
    --aside_;
}

std::size_t FormCopy::write(const char* s, std::size_t n)
{
    std::size_t put = out_->write(s, n);
    if (aside_ == 0 && put > 0 && s[0] != cell_mark)
        add(std::string_view(s, static_cast<std::size_t>(put)));
    return put;
}
