// The entry on a terminal driven by escape sequences: where it begins, the
// editor's drawing as it is typed, a refused entry erased, its message below
// it and, once a good word comes, the entry as the terminal echoed it; the
// entry drawn again after the screen is. On a terminal that takes no escapes
// (its own line mode), the message on a row of its own and the prompt again.
#include "terminal/entry_view.h"

#include "output/refusal.h"
#include "interface/out.h"
#include "terminal/entry_drawer.h"
#include "platform.h"
#include "terminal/echo.h"
#include "terminal/escapes.h"
#include "terminal/form_copy.h"
#include "terminal/host.h"
#include "terminal/line_editor/line_editor.h"
#include "terminal/output.h"

#include <algorithm>
#include <string>

EntryPlace entry_place;

namespace {

std::string entry_prompt; // the text of the prompt's row, as the terminal got it
int entry_line_ends = 0;  // the line ends written before it (the flowing form counts them)
std::string shown_word;   // the word the editor gave, as the screen shows it
#if TERMINAL_KEEPS_RUN
// The prompt of the entry being read, for the page: the row's text at its
// first start (asked again after a refusal, the row is the cursor's moves).
std::string asked;
#endif

} // namespace

bool terminal_utf8()
{
    return output_tracker().utf8();
}

namespace {

void entry_begin()
{
    ColumnTracker& t = output_tracker();
    if (line_mode_met)
        entry_prompt = t.row();
#if TERMINAL_KEEPS_RUN
    if (!t.row().empty())
        asked = t.row();
#endif
    entry_line_ends = t.line_ends();
    entry_place.width = terminal_width();
    entry_place.moved_down = false;
    entry_place.column = fold_column(t.column(), entry_place.width);
}

void note_below(const char* message)
{
    // Back on the prompt's row after it: the message's rows are not the form's.
    form_copy().set_note(message);
    FormCopy::Aside aside(form_copy());
    int ends = output_tracker().line_ends();
    int breaks = output_tracker().breaks();
    write_refusal(message);
    // The message's rows: one for its line end, one for each row broken
    // between words, and those its last row's cells fill.
    const ColumnTracker& t = output_tracker();
    int rows = 1 + (t.breaks() - breaks) + (t.column() > 0 ? (t.column() - 1) / entry_place.width : 0);
    console_out << esc::rows_up(rows) << esc::to_column(entry_place.column);
    output_tracker().set_line_ends(ends);
}

} // namespace

bool EntryDrawer::terminal() const
{
    return out_terminal;
}

bool EntryDrawer::erases() const
{
    return !line_mode_met || output_face().escapes;
}

void EntryDrawer::begin()
{
    entry_begin();
}

void EntryDrawer::taken(std::string_view word)
{
    if (out_terminal)
        entry_shown();
#if TERMINAL_KEEPS_RUN
    entry_taken(word, asked);
    asked.clear();
#else
    (void)word;
#endif
}

void EntryDrawer::note_below(const char* message)
{
    ::note_below(message);
#if TERMINAL_KEEPS_RUN
    entry_note(message, asked);
#endif
}

void EntryDrawer::note_again(const char* message)
{
    if (!line_mode_met)
        return;
    end_row();
    write_refusal(message, true);
    console_out << '\n';
    write_typed(entry_prompt);
}

void EntryDrawer::erase(std::string_view typed)
{
    ColumnTracker& t = output_tracker();
    form_copy().clear_note();
    // The echo stays on its row (a word moved down on the row below the
    // prompt's): the rows to go up are its line ends, and that one.
    int rows = static_cast<int>(std::count(typed.begin(), typed.end(), '\n')) + entry_place.moved_down;
    console_out << esc::rows_up(rows) << esc::to_column(entry_place.column) << esc::erase_below;
    t.set_line_ends(entry_line_ends);
}

void entry_shown()
{
    // The word as its row shows it; the echo ends with a line end.
    form_copy().add(shown_word);
    form_copy().add("\n");
}

void EntryDrawer::retype(std::string_view typed)
{
    console_out.flush();
    if (entry_place.moved_down) // the rest of the prompt's row blanked, as the editor left it
        for (int at = entry_place.column; at < entry_place.width; ++at)
            write_typed(" ");
    write_typed(shown_word);
    if (typed.find('\n') != std::string_view::npos)
        write_typed("\n");
}

void entry_given(const LineEditor& editor)
{
    entry_place.moved_down = editor.moved_down();
    shown_word = editor.shown();
}

void entry_typing(std::string_view drawn)
{
    write_typed(drawn);
}

void entry_redraw(LineEditor& editor)
{
    entry_begin();
    const std::string& note = form_copy().note();
    if (!note.empty())
        note_below(note.c_str());
    editor.redraw_at(entry_place.column, entry_place.width, !output_face().cells);
    write_typed(editor.take_output());
}

void entry_after_stop(std::string_view held)
{
    if (!line_mode_met)
        return;
    // The shell's lines (the stop, fg) end with a line end: the cursor is at
    // the start of a row.
    console_out << '\r';
    write_typed(entry_prompt);
    write_typed(held);
}

void entry_echoed(std::string_view line)
{
    output_tracker().echoed(line);
}
