// The queue of typed keys and the entries that take them.
#include "terminal/line_editor/line_editor.h"

// Draws nothing: phys_ and end_ both start at the cell after the prompt, so a first character that
// fits goes out without a cursor move.
void LineEditor::begin(int column, int width, bool break_words)
{
    column_ = column;
    width_ = width > 0 ? width : 80;
    break_words_ = break_words;
    down_ = false;
    line_.clear();
    cursor_ = 0;
    overflow_ = false;
    changed_ = std::string::npos;
    phys_ = end_ = {0, column_};
    last_row_ = 0;
    shown_size_ = 0;
    part_ = false;
    first_ = 0;
    history_.restart();
    active_ = true;
}

void LineEditor::feed(std::string_view bytes)
{
    queue_.append(bytes);
}

LineEditor::Event LineEditor::step()
{
    event_ = Event::none;
    // An event set here skips the loop, so the queued keys wait for a later call.
    next_word_of_line();
    while (event_ == Event::none && queued_at_ < queue_.size())
        handle(keys_.decode(static_cast<unsigned char>(queue_[queued_at_++])));
    // Handled bytes are passed by index: if the third of five gives an event, queued_at_ is 3 and
    // two bytes stay.
    if (queued_at_ == queue_.size()) {
        queue_.clear();
        queued_at_ = 0;
    }
    // Only after the loop, since refresh() draws nothing once active_ is false.
    if (event_ != Event::none)
        active_ = false;
    return event_;
}

void LineEditor::sequence_timeout()
{
    handle(keys_.timeout());
}

void LineEditor::drop_ahead(std::string& line, std::string& later)
{
    if (!line.empty())
        line += ' ';
    line += rest_;
    later.append(queue_, queued_at_, std::string::npos);
    // Last, because it clears the rest_ and queue_ copied above.
    discard();
}

void LineEditor::discard()
{
    queue_.clear();
    queued_at_ = 0;
    rest_.clear();
    keys_.reset();
    line_.clear();
    cursor_ = 0;
    overflow_ = false;
}

std::string LineEditor::take_output()
{
    std::string out;
    out.swap(out_);
    return out;
}

void LineEditor::redraw_at(int column, int width, bool break_words)
{
    // Nothing of the entry is on screen now: all of it is written again.
    column_ = column;
    width_ = width > 0 ? width : 80;
    break_words_ = break_words;
    phys_ = end_ = {0, column_};
    last_row_ = 0;
    // With phys_ at the first cell too, refresh() skips its move and erase.
    shown_size_ = 0;
    changed_ = 0;
    part_ = false;
    refresh(Redraw::whole);
}
