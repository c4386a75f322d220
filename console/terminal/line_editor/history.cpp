/*
 * Walks the entered lines by offsets into one string, at_ marking the line shown. The pointers up
 * and down return refer to members that later calls overwrite.
 */
#include "terminal/line_editor/history.h"

void History::add(std::string_view line)
{
    // Without the empty test, a first blank line would equal newest()'s "" and be dropped.
    if (lines_.empty() || newest() != line) {
        newest_ = lines_.size();
        lines_.append(line);
        lines_ += '\n';
    }
    at_ = lines_.size();
}

std::string_view History::newest() const
{
    if (lines_.empty())
        return {};
    return std::string_view(lines_).substr(newest_, lines_.size() - 1 - newest_);
}

void History::restart()
{
    at_ = lines_.size();
    typed_.clear();
}

const std::string* History::show(std::size_t start)
{
    at_ = start;
    shown_.assign(lines_, start, lines_.find('\n', start) - start);
    return &shown_;
}

const std::string* History::up(const std::string& typed)
{
    if (at_ == 0)
        return nullptr;
    if (at_ == lines_.size())
        typed_ = typed;
    // Minus 2 skips the previous line's own end: in "ab\ncd\n", from 6 the search starts at 4,
    // finds 2, and "cd" starts at 3.
    std::size_t start = at_ >= 2 ? lines_.rfind('\n', at_ - 2) : std::string::npos;
    return show(start == std::string::npos ? 0 : start + 1);
}

const std::string* History::down()
{
    if (at_ >= lines_.size())
        return nullptr;
    std::size_t next = lines_.find('\n', at_) + 1;
    if (next == lines_.size()) {
        at_ = next;
        return &typed_;
    }
    return show(next);
}
