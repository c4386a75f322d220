// The keyboard read through the line editor: the glue between the editor's
// core (bytes in, bytes out) and the terminal, where the entry's view
// (entry_view.cpp) draws all the editor gives. Each read gives one entry one
// word, echoed at its prompt; after a resize, and after a continue from a
// stop, the whole screen is written again. On a terminal that takes no
// escapes the entries are what its own line mode hands over.
#include "terminal/terminal.h"

#include "interface/out.h"
#include "platform.h"
#include "terminal/entry_view.h"
#include "terminal/host.h"
#include "terminal/line_editor/line_editor.h"
#include "terminal/output.h"

#include <algorithm>
#include <string>

namespace {

LineEditor editor;
bool editing = false;

// A lone Escape is told from the start of a key's sequence by this wait.
constexpr int escape_wait_ms = 100;

// What the terminal's own line mode hands over, echoed by the terminal where
// the cursor was. The driver hands over a line at a time and keeps at most
// most_line bytes of it, dropping the rest: a line that fills them may have
// been cut, and is refused as too long. After a stop, the part of the line
// typed before it is shown again after the prompt and begins the line read.
KeyboardGave read_in_line_mode(std::string& text)
{
    console_out.flush();
    std::string held;
    char buf[most_line + 1];
    for (;;) {
        long n = read_keys(buf, sizeof buf, -1);
        if (n == 0) {
            if (take_key_events() & KeyEvents::continued) {
                held += keys_held_at_stop();
                if (out_terminal)
                    entry_after_stop(held);
                console_out.flush();
            }
            continue;
        }
        if (n < 0)
            return KeyboardGave::end;
        std::string_view got(buf, static_cast<std::size_t>(n));
        if (out_terminal)
            entry_echoed(got);
        text = held;
        text += got;
        std::string_view line = text;
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        return line.size() >= most_line ? KeyboardGave::too_long : KeyboardGave::line;
    }
}

// No key came: the terminal was resized, the program continued, or the wait
// after an Escape ran out.
void no_key_came(bool in_sequence)
{
    unsigned events = take_key_events();
    if (events)
        write_screen_again();
    else if (in_sequence)
        editor.sequence_timeout();
}

// The editor edits an entry until it has a word, the line is refused as too
// long, or the input ends. The
// keyboard is waited for only when the keys typed are used up, and standard
// output flushed only then: a pasted run is written in few pieces.
LineEditor::Event edit_entry()
{
    editor.begin(entry_place.column, entry_place.width, !output_face().cells);
    for (;;) {
        LineEditor::Event e = editor.step();
        entry_typing(editor.take_output());
        if (e == LineEditor::Event::end || e == LineEditor::Event::too_long)
            return e;
        if (e == LineEditor::Event::word) {
#if TERMINAL_KEEPS_RUN
            keep_line(editor.history().newest());
#endif
            entry_given(editor);
            return e;
        }
        bool sequence = editor.in_sequence();
        char keys[4096];
        console_out.flush();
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

// After a stop and a continue the shell may have written on the screen;
// after a resize the terminal's own reflow has moved the rows, and what
// follows is laid out for the new width. The entry being typed is drawn
// again last, by its view.
void write_screen_again()
{
    follow_width();
    if (write_form_again() && editor.active())
        entry_redraw(editor);
}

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
}

namespace {

// A paste arrives as fast as the program reads it, a piece at a time; keys
// that come closer than this after the last are part of what was typed
// ahead. Nobody answers a refusal that fast: it is not yet on the screen.
constexpr int paste_gap_ms = 50;

// Everything the keyboard has sent, and sends while it keeps coming.
std::string drain_keys()
{
    std::string drained;
    char keys[4096];
    for (;;) {
        long n = read_keys(keys, sizeof keys, paste_gap_ms);
        if (n <= 0)
            return drained; // a quiet moment, a signal, or the end of input
        drained.append(keys, static_cast<std::size_t>(n));
    }
}

} // namespace

void keyboard_drop_ahead(std::string& line, std::string& later)
{
    if (editing)
        editor.drop_ahead(line, later);
    later += drain_keys();
    entry_refused();
}

// One read of the keyboard: while the editor edits, one word, echoed at its
// prompt; else the line the terminal's own line mode hands over.
KeyboardGave read_keyboard(std::string& text)
{
    if (line_mode_met && !editing)
        return read_in_line_mode(text);
    switch (edit_entry()) {
    case LineEditor::Event::end:
        return KeyboardGave::end;
    case LineEditor::Event::too_long:
        return KeyboardGave::too_long;
    default:
        text = editor.word();
        return KeyboardGave::word;
    }
}
