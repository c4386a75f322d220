#include "terminal/form_copy.h"

#include "run/platform.h"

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

std::string_view FormCopy::text_at(std::size_t& at) const
{
    std::size_t end = kept_.find(cell_mark, at);
    if (end == std::string::npos)
        end = kept_.size();
    std::string_view text(kept_.data() + at, end - at);
    at = end;
    return text;
}

bool FormCopy::cell_at(std::size_t& at, int& column, int& line) const
{
    if (at + 7 > kept_.size() || kept_[at] != cell_mark)
        return false;
    column = line = 0;
    for (int i = 0; i < 6; ++i)
        (i < 3 ? column : line) |= (kept_[at + 1 + static_cast<std::size_t>(i)] - '@') << (6 * (i % 3));
    column = cut16(column);
    line = cut16(line);
    at += 7;
    return true;
}

std::streamsize FormCopy::xsputn(const char* s, std::streamsize n)
{
    std::streamsize put = out_->sputn(s, n);
    if (aside_ == 0 && put > 0)
        add(std::string_view(s, static_cast<std::size_t>(put)));
    return put;
}
