// The keyboard read through the line editor: the glue between the editor's
// core (bytes in, bytes out) and the terminal. Each read gives one entry one
// word, echoed at its prompt; the editor is told of a resize and of a
// continue after a stop. On a terminal that takes no escapes the entries are
// what its own line mode hands over.
#include "terminal/terminal.h"

#include "run/platform.h"
#include "terminal/echo.h"
#include "terminal/entry_place.h"
#include "terminal/escapes.h"
#include "terminal/line_editor/line_editor.h"
#include "terminal/output.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace {

LineEditor editor;
bool editing = false;
std::string word_left; // what an entry has not yet taken of the word given

// A lone Escape is told from the start of a key's sequence by this wait.
constexpr int escape_wait_ms = 100;
// How long a terminal gets to answer where its cursor is.
constexpr int report_wait_ms = 200;

// ESC [ row ; col R in `bytes`: taken out, and its column (0-based) given.
int take_cursor_report(std::string& bytes)
{
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
        std::size_t i = at + 2, row_digits = 0, col_digits = 0;
        int col = 0;
        for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
            ++row_digits;
        if (row_digits == 0 || i >= bytes.size() || bytes[i] != ';')
            continue;
        for (++i; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i, ++col_digits)
            col = col < 100000 ? col * 10 + (bytes[i] - '0') : col;
        if (col_digits == 0 || i >= bytes.size() || bytes[i] != 'R')
            continue;
        bytes.erase(at, i + 1 - at);
        return col - 1;
    }
    return -1;
}

// After a stop and a continue the shell may have written on the screen:
// the terminal is asked where the cursor is, and if it is no longer where
// the entry left it, the entry typed so far is written again there. A
// terminal that does not answer is taken to have kept the screen.
void after_continue()
{
    std::cout << esc::report_cursor << std::flush;
    std::string got;
    int column = -1;
    for (int waited = 0; column < 0 && waited < report_wait_ms; waited += 20) {
        char buf[256];
        long n = read_keys(buf, sizeof buf, 20);
        if (n < 0)
            break;
        got.append(buf, static_cast<std::size_t>(n));
        column = take_cursor_report(got);
    }
    editor.feed(got);
    if (column >= 0 && column != editor.cursor_column()) {
        editor.redraw_at(column);
        entry_place.column = entry_place.unwrapped = column;
    }
}

// What the terminal's own line mode hands over, echoed by the terminal where
// the cursor was; 0 at the end of input. The driver hands over a line at a
// time and keeps at most most_line bytes of it, dropping the rest: a line
// that fills them may have been cut, and is refused (line_too_long).
std::size_t read_in_line_mode(char* buf, std::size_t size)
{
    std::cout.flush();
    for (;;) {
        long n = read_keys(buf, size, -1);
        if (n == 0)
            continue;
        if (n < 0)
            return 0;
        std::size_t got = static_cast<std::size_t>(n);
        std::string_view line(buf, got);
        if (out_terminal)
            output_tracker().echoed(line);
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        return line.size() >= most_line ? line_too_long : got;
    }
}

// No key came: the terminal was resized, the program continued, or the wait
// after an Escape ran out.
void no_key_came(bool in_sequence)
{
    unsigned events = take_key_events();
    if (events & KeyEvents::resized) {
        // Rows are reflowed to the new width, the prompt's too.
        entry_place.width = terminal_width();
        entry_place.column = fold_column(entry_place.unwrapped, entry_place.width);
        editor.resize(entry_place.column, entry_place.width);
    }
    if (events & KeyEvents::continued)
        after_continue();
    if (!events && in_sequence)
        editor.sequence_timeout();
}

// The editor edits an entry until it has a word (into word_left, with a
// line end), the line is refused as too long, or the input ends. The
// keyboard is waited for only when the keys typed are used up, and standard
// output flushed only then: a pasted run is written in few pieces.
LineEditor::Event edit_entry()
{
    editor.begin(entry_place.column, entry_place.width, !output_face().cells);
    for (;;) {
        LineEditor::Event e = editor.step();
        write_typed(editor.take_output());
        if (e == LineEditor::Event::end || e == LineEditor::Event::too_long)
            return e;
        if (e == LineEditor::Event::word) {
            keep_line(editor.history().newest());
            entry_place.moved_down = editor.moved_down();
            word_left = editor.word() + '\n';
            return e;
        }
        bool sequence = editor.in_sequence();
        char keys[4096];
        std::cout.flush();
        long n = read_keys(keys, sizeof keys, sequence ? escape_wait_ms : -1);
        if (n < 0)
            return LineEditor::Event::end;
        if (n > 0)
            editor.feed(std::string_view(keys, static_cast<std::size_t>(n)));
        else
            no_key_came(sequence);
    }
}

} // namespace

void start_line_editor(bool utf8, LineEditorKeys keys, std::string_view earlier)
{
    editing = true;
    editor.set_utf8(utf8);
    editor.set_keys({keys.erase, keys.kill, keys.werase});
    for (std::size_t at = 0, end; (end = earlier.find('\n', at)) != std::string_view::npos; at = end + 1)
        editor.history().add(earlier.substr(at, end - at));
}

void drop_typed_keys()
{
    editor.discard();
    word_left.clear();
}

void keyboard_drop_line()
{
    if (editing) {
        editor.drop_line();
        word_left.clear();
    }
}

// One read of the keyboard: while the editor edits, one word and a line end,
// echoed at the prompt; else what the terminal's line mode hands over.
std::size_t read_keyboard(char* buf, std::size_t size)
{
    if (line_mode_met && !editing)
        return read_in_line_mode(buf, size);
    if (word_left.empty()) {
        LineEditor::Event e = edit_entry();
        if (e == LineEditor::Event::end)
            return 0;
        if (e == LineEditor::Event::too_long)
            return line_too_long;
    }
    std::size_t n = std::min(size, word_left.size());
    word_left.copy(buf, n);
    word_left.erase(0, n);
    return n;
}
