#include "terminal/form_copy.h"

#include "platform.h"

#include <algorithm>
#include <vector>

namespace {

// A number of up to 18 bits in three bytes of six, from '@' on: no line end,
// no ESC, no GS.
void put_number(std::string& out, std::size_t v)
{
    for (int i = 0; i < 3; ++i)
        out += static_cast<char>('@' + ((v >> (6 * i)) & 63));
}

std::size_t number_at(const std::string& in, std::size_t at)
{
    std::size_t v = 0;
    for (int i = 0; i < 3; ++i)
        v |= static_cast<std::size_t>(in[at + static_cast<std::size_t>(i)] - '@') << (6 * i);
    return v;
}

} // namespace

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

// A table row's mark: GS, its count of fields and each field's end, each in
// three bytes, then its text, as long as its last field's end.
void FormCopy::table_row(std::string_view text, const std::size_t* ends, std::size_t fields)
{
    if (aside_ != 0 || fields == 0)
        return;
    std::string mark(1, table_mark);
    put_number(mark, fields);
    for (std::size_t i = 0; i < fields; ++i)
        put_number(mark, ends[i]);
    add(mark);
    add(text.substr(0, ends[fields - 1]));
}

void FormCopy::write_again(void (*to_cell)(int column, int line), TableRow to_table_row)
{
    ++aside_;
    static const char marks[] = {cell_mark, table_mark, '\0'};
    for (std::size_t at = 0, end; at < kept_.size(); at = end) {
        if (kept_[at] == cell_mark && at + 7 <= kept_.size()) {
            int column = 0, line = 0;
            for (int i = 0; i < 6; ++i)
                (i < 3 ? column : line) |= (kept_[at + 1 + static_cast<std::size_t>(i)] - '@') << (6 * (i % 3));
            to_cell(cut16(column), cut16(line));
            at += 7;
        } else if (kept_[at] == table_mark && at + 4 <= kept_.size()) {
            std::size_t fields = number_at(kept_, at + 1);
            std::size_t text = at + 4 + 3 * fields;
            if (fields == 0 || text > kept_.size())
                break; // the start of a copy cut past its limit
            std::vector<std::size_t> ends(fields);
            for (std::size_t i = 0; i < fields; ++i)
                ends[i] = number_at(kept_, at + 4 + 3 * i);
            std::size_t size = std::min(ends.back(), kept_.size() - text);
            to_table_row(std::string_view(kept_).substr(text, size), ends.data(), fields);
            at = text + size;
        }
        end = kept_.find_first_of(marks, at);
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
