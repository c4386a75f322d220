#include "ansi_screen.h"

#include "ansi.h"
#include "escapes.h"
#include "keyboard.h"
#include "latin1.h"
#include "line_editor.h"
#include "platform.h"
#include "screen.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>

const char wait_prompt[] = "Presione una tecla para continuar . . . ";

namespace {

// On a terminal std::cout writes through a column tracker (and, for a UTF-8
// terminal, the Latin-1 widening before it). The own buffer comes back when
// the program ends, before the standard streams are flushed for the last time.
struct TerminalOutput {
    std::streambuf* saved = nullptr;
    std::unique_ptr<ColumnTracker> tracker;
    std::unique_ptr<Latin1ToUtf8> filter;
    ~TerminalOutput()
    {
        if (saved) {
            std::cout.flush();
            std::cout.rdbuf(saved);
        }
    }
} terminal_output;

TerminalFace face;

// Where the entry being read began (on its row, and counted without
// wrapping from the row's start), and the terminal's width.
int entry_column = 0;
int entry_unwrapped = 0;
int entry_width = 80;
std::string entry_prompt; // the text of the prompt's row, as the terminal got it
int entry_line_ends = 0;  // the line ends written before it (the flowing form counts them)

// The form's rows one under the other, from the left edge: down to `line`
// (counting the line ends since the screen was cleared), or to a new row
// when the output is past that line already.
void flow_to(int line)
{
    int y = cut16(line);
    if (y < 0)
        return;
    const ColumnTracker& t = *terminal_output.tracker;
    int at = t.line_ends();
    if (y > at)
        std::cout << std::string(static_cast<std::size_t>(y - at), '\n');
    else if (t.column() > 0)
        std::cout << '\n';
}

} // namespace

TerminalFace terminal_face(const char* term, const char* no_color, int width)
{
    TerminalFace f;
    f.escapes = term && *term && std::strcmp(term, "dumb") != 0;
    f.colours = f.escapes && !(no_color && *no_color); // no-color.org: set and not empty
    f.cells = f.escapes && width >= 80;
    return f;
}

void start_terminal_output(bool utf8, TerminalFace kind)
{
    face = kind;
    TerminalOutput& t = terminal_output;
    t.tracker = std::make_unique<ColumnTracker>(std::cout.rdbuf(), utf8);
    std::streambuf* first = t.tracker.get();
    if (utf8) {
        t.filter = std::make_unique<Latin1ToUtf8>(first);
        first = t.filter.get();
    }
    t.saved = std::cout.rdbuf(first);
}

// ---- the screen ---------------------------------------------------------------

void gotoxy(int column, int line)
{
    if (!out_terminal)
        return;
    if (face.cells)
        std::cout << cursor_sequence(column, line);
    else
        flow_to(line);
}

void clear_screen()
{
    if (!out_terminal)
        return;
    if (face.escapes)
        std::cout << esc::clear;
    terminal_output.tracker->set_line_ends(0);
}

void set_colours()
{
    if (out_terminal && face.colours)
        std::cout << esc::colours;
}

void end_row()
{
    if (terminal_output.tracker && terminal_output.tracker->column() > 0)
        std::cout << '\n';
}

// ---- entries at the keyboard ------------------------------------------------

namespace {

LineEditor editor;
bool editing = false;
std::string word_left; // what an entry has not yet taken of the word given

// A lone Escape is told from the start of a key's sequence by this wait.
constexpr int escape_wait_ms = 100;
// How long a terminal gets to answer where its cursor is.
constexpr int report_wait_ms = 200;

// The editor's echo goes straight to the terminal, past the Latin-1
// widening: typed bytes are in the terminal's own character set already.
// (The filters hold nothing back, so it follows the program's text in
// order; both are flushed before the keyboard is waited for.)
void write_typed(const std::string& bytes)
{
    terminal_output.tracker->sputn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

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
        entry_column = entry_unwrapped = column;
    }
}

} // namespace

void start_line_editor(bool utf8, LineEditorKeys keys, std::string_view earlier)
{
    editing = true;
    editor.set_utf8(utf8);
    editor.set_keys({keys.erase, keys.kill, keys.werase});
    for (std::size_t at = 0, end; (end = earlier.find('\n', at)) != std::string_view::npos; at = end + 1)
        editor.remember(earlier.substr(at, end - at));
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
// Standard output is flushed only when the keyboard is waited for: a pasted
// run is written in few pieces.
std::size_t read_keyboard(char* buf, std::size_t size)
{
    if (line_mode_met && !editing) {
        std::cout.flush();
        for (;;) {
            long n = read_keys(buf, size, -1);
            if (n == 0)
                continue;
            if (n < 0)
                return 0;
            // The terminal's line mode echoed the line where the cursor was.
            if (out_terminal)
                terminal_output.tracker->echoed(std::string_view(buf, static_cast<std::size_t>(n)));
            return static_cast<std::size_t>(n);
        }
    }
    if (word_left.empty()) {
        editor.begin(entry_column, entry_width);
        for (;;) {
            LineEditor::Event e = editor.step();
            write_typed(editor.take_output());
            if (e == LineEditor::Event::end)
                return 0;
            if (e == LineEditor::Event::word) {
                keep_line(editor.newest());
                word_left = editor.word() + '\n';
                break;
            }
            bool sequence = editor.in_sequence();
            char keys[4096];
            std::cout.flush();
            long n = read_keys(keys, sizeof keys, sequence ? escape_wait_ms : -1);
            if (n < 0)
                return 0;
            if (n > 0) {
                editor.feed(std::string_view(keys, static_cast<std::size_t>(n)));
                continue;
            }
            unsigned events = take_key_events();
            if (events & KeyEvents::resized) {
                // Rows are reflowed to the new width, the prompt's too.
                entry_width = terminal_width();
                entry_column = fold_column(entry_unwrapped, entry_width);
                editor.resize(entry_column, entry_width);
            }
            if (events & KeyEvents::continued)
                after_continue();
            if (!events && sequence)
                editor.sequence_timeout();
        }
    }
    std::size_t n = std::min(size, word_left.size());
    word_left.copy(buf, n);
    word_left.erase(0, n);
    return n;
}

bool screen_erases()
{
    return !line_mode_met || face.escapes;
}

void note_again(const char* message)
{
    if (!line_mode_met)
        return;
    end_row();
    std::cout << "\t\t" << message << '\n';
    write_typed(entry_prompt);
}

void entry_begin()
{
    if (line_mode_met)
        entry_prompt = terminal_output.tracker->row();
    entry_line_ends = terminal_output.tracker->line_ends();
    entry_width = terminal_width();
    entry_unwrapped = terminal_output.tracker->column();
    entry_column = fold_column(entry_unwrapped, entry_width);
}

void erase_entry(std::string_view typed)
{
    EchoEnd end = echo_end(entry_column, typed, entry_width, terminal_output.tracker->utf8());
    std::cout << esc::rows_up(end.rows) << esc::to_column(entry_column) << esc::erase_below;
    terminal_output.tracker->set_line_ends(entry_line_ends);
}

void note_below(const char* message)
{
    // Back on the prompt's row after it: the message's rows are not the form's.
    int ends = terminal_output.tracker->line_ends();
    std::cout << "\n\t\t" << message;
    // The message's rows, 16 columns of tabs included.
    int cells = 16 + static_cast<int>(std::strlen(message));
    std::cout << esc::rows_up((cells - 1) / entry_width + 1) << esc::to_column(entry_column);
    terminal_output.tracker->set_line_ends(ends);
}

void retype(std::string_view typed)
{
    // Straight to the terminal: typed bytes are in the terminal's own
    // character set already.
    std::cout.flush();
    std::string shown = echo_text(typed);
    terminal_output.tracker->sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
}
