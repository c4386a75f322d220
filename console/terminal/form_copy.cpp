#include "terminal/form_copy.h"

void FormCopy::cleared()
{
    steps_.clear();
    size_ = 0;
    note_.clear();
}

void FormCopy::went_to(int column, int line)
{
    if (aside_ == 0)
        steps_.push_back({true, column, line, {}});
}

void FormCopy::add(std::string_view text)
{
    keep(text);
}

void FormCopy::keep(std::string_view text)
{
    if (text.empty())
        return;
    if (steps_.empty())
        steps_.push_back({false, 0, 0, {}});
    steps_.back().text.append(text);
    size_ += text.size();
    if (size_ > most)
        cut_oldest();
}

// Down to half the limit, from the front, at a line end: what is left
// starts a row, and holds more rows than any screen.
void FormCopy::cut_oldest()
{
    std::size_t drop = size_ - most / 2;
    std::size_t first = 0;
    while (first < steps_.size() && steps_[first].text.size() <= drop) {
        drop -= steps_[first].text.size();
        size_ -= steps_[first].text.size();
        ++first;
    }
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(first));
    if (steps_.empty())
        return;
    Step& s = steps_.front();
    std::size_t end = s.text.find('\n', drop);
    std::size_t cut = end == std::string::npos ? s.text.size() : end + 1;
    s.text.erase(0, cut);
    size_ -= cut;
    s.to_cell = false; // its cell was on the rows given up
}

std::streamsize FormCopy::xsputn(const char* s, std::streamsize n)
{
    std::streamsize put = out_->sputn(s, n);
    if (aside_ == 0 && put > 0)
        keep(std::string_view(s, static_cast<std::size_t>(put)));
    return put;
}
