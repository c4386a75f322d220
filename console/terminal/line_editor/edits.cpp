// What each key does to the line and its cursor, and the words a line gives
// to the entries. Every key changes the state only; refresh() then makes the
// screen show it.
#include "terminal/line_editor/line_editor.h"

#include <algorithm>

namespace {

// The first word of `from` (blanks separate words) into `word`, taken out
// of `from` with the blanks before it; false when there is none.
bool first_word(std::string& from, std::string& word)
{
    std::size_t start = from.find_first_not_of(' ');
    if (start == std::string::npos) {
        from.clear();
        return false;
    }
    std::size_t end = std::min(from.find(' ', start), from.size());
    word.assign(from, start, end - start);
    from.erase(0, end);
    return true;
}

} // namespace

void LineEditor::handle(Key k)
{
    switch (k) {
    case Key::none: return;
    case Key::character: insert(keys_.text()); break;
    case Key::enter: enter(); return;
    case Key::erase_before:
        if (cursor_ > 0)
            erase(prev_char(cursor_), cursor_);
        break;
    case Key::end_or_erase:
        if (line_.empty()) {
            event_ = Event::end;
            return;
        }
        [[fallthrough]];
    case Key::erase_under:
        if (cursor_ < line_.size())
            erase(cursor_, next_char(cursor_));
        break;
    case Key::clear: set_line(""); break;
    case Key::erase_to_end: erase(cursor_, line_.size()); break;
    case Key::erase_word: erase_word(); break;
    case Key::left: cursor_ = cursor_ > 0 ? prev_char(cursor_) : 0; break;
    case Key::right: cursor_ = cursor_ < line_.size() ? next_char(cursor_) : cursor_; break;
    case Key::home: cursor_ = 0; break;
    case Key::end: cursor_ = line_.size(); break;
    case Key::up: recall(history_.up(line_)); break;
    case Key::down: recall(history_.down()); break;
    }
    refresh();
}

void LineEditor::insert(std::string_view ch)
{
    if (line_.size() + ch.size() > most) {
        overflow_ = true; // Enter refuses the line: it is no longer what was typed
        return;
    }
    changed_ = std::min(changed_, cursor_);
    line_.insert(cursor_, ch);
    cursor_ += ch.size();
}

void LineEditor::erase(std::size_t from, std::size_t to)
{
    if (from >= to)
        return;
    changed_ = std::min(changed_, from);
    line_.erase(from, to - from);
    cursor_ = from;
    if (line_.empty())
        overflow_ = false; // nothing is left of the line that was cut
}

// The word before the cursor, and the blanks between it and the cursor.
void LineEditor::erase_word()
{
    std::size_t from = cursor_;
    while (from > 0 && line_[from - 1] == ' ')
        --from;
    while (from > 0 && line_[from - 1] != ' ')
        --from;
    erase(from, cursor_);
}

void LineEditor::set_line(std::string line)
{
    line_ = std::move(line);
    cursor_ = line_.size();
    first_ = 0;
    changed_ = 0;
    overflow_ = false;
}

void LineEditor::recall(const std::string* line)
{
    if (line)
        set_line(*line);
}

void LineEditor::enter()
{
    if (overflow_) {
        // Not a word of it is taken: the line is cleared where it stood.
        rest_.clear();
        set_line("");
        refresh(Redraw::whole);
        event_ = Event::too_long;
        return;
    }
    rest_ = line_;
    if (!first_word(rest_, word_)) {
        set_line(""); // nothing to read: the same entry, in place
        refresh();
        return;
    }
    history_.add(line_);
    give_word();
}

// The next word of a line typed for an earlier entry: shown at this entry's
// prompt, as if typed there.
void LineEditor::next_word_of_line()
{
    if (first_word(rest_, word_))
        give_word();
}

// The entry has its word. The line keeps that word only, then a line end:
// the screen is as the echo of the word typed alone would leave it.
void LineEditor::give_word()
{
    bool as_typed = line_ == word_ && phys_ == pos_of(line_.size());
    if (!as_typed) {
        line_ = word_;
        cursor_ = line_.size();
        first_ = 0;
        refresh(Redraw::whole);
    }
    out_ += '\n'; // the line stays as it was shown until the next entry begins
    event_ = Event::word;
}
