#include "terminal/line_editor/history.h"

void History::add(std::string_view line)
{
    if (lines_.empty() || lines_.back() != line)
        lines_.emplace_back(line);
    at_ = lines_.size();
}

std::string_view History::newest() const
{
    return lines_.empty() ? std::string_view() : std::string_view(lines_.back());
}

void History::restart()
{
    at_ = lines_.size();
    typed_.clear();
}

const std::string* History::up(const std::string& typed)
{
    if (at_ == 0)
        return nullptr;
    if (at_ == lines_.size())
        typed_ = typed;
    return &lines_[--at_];
}

const std::string* History::down()
{
    if (at_ >= lines_.size())
        return nullptr;
    ++at_;
    return at_ == lines_.size() ? &typed_ : &lines_[at_];
}
