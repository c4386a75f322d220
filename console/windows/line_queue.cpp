/*
 * Gathers bytes into one buffer and cuts lines from it; a flag remembers an overlong line after
 * its bytes are gone, so it is refused once.
 */
#include "windows/line_queue.h"

#include "platform.h"

void LineQueue::add(std::string_view bytes)
{
    pending_.append(bytes);
}

LineQueue::Line LineQueue::next(std::string& line)
{
    std::size_t end = pending_.find('\n');
    if (end == std::string::npos) {
        // The line end is not counted: were most_line 10, 10 bytes would wait and 11 be dropped.
        if (dropping_ || pending_.size() > most_line) {
            // Too long already: nothing of it is kept while its end comes.
            pending_.clear();
            dropping_ = true;
        }
        return Line::none;
    }
    // After a drop the tail may be short, so length alone would not tell.
    bool too_long = dropping_ || end > most_line;
    dropping_ = false;
    if (!too_long)
        line.assign(pending_, 0, end + 1);
    pending_.erase(0, end + 1);
    return too_long ? Line::too_long : Line::ready;
}

LineQueue::Line LineQueue::finish(std::string& line)
{
    if (dropping_ || pending_.size() > most_line) {
        dropping_ = false;
        pending_.clear();
        return Line::too_long;
    }
    if (pending_.empty())
        return Line::none;
    line.swap(pending_);
    // The swap left the caller's old text here.
    pending_.clear();
    return Line::ready;
}

std::string LineQueue::take_pending()
{
    std::string held;
    held.swap(pending_);
    dropping_ = false;
    return held;
}
