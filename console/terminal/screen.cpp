// The four screen operations on a terminal driven by escape sequences: the
// form at its cells, or, where the terminal cannot take it, its rows one
// under the other from the left edge.
#include "interface/screen.h"

#include "interface/out.h"
#include "platform.h"
#include "terminal/escapes.h"
#include "terminal/output.h"

#include <string>

const char wait_prompt[] = "Presione una tecla para continuar . . . ";

namespace {

// The form's rows one under the other, from the left edge: down to `line`
// (counting the line ends since the screen was cleared), or to a new row
// when the output is past that line already.
void flow_to(int line)
{
    int y = cut16(line);
    if (y < 0)
        return;
    const ColumnTracker& t = output_tracker();
    int at = t.line_ends();
    if (y > at)
        console_out << std::string(static_cast<std::size_t>(y - at), '\n');
    else if (t.column() > 0)
        console_out << '\n';
}

} // namespace

void gotoxy(int column, int line)
{
    if (!out_terminal)
        return;
    // (Written again from the copy, a cell gone to is not kept again.)
    form_copy().went_to(column, line);
    if (output_face().cells) {
        console_out << cursor_sequence(column, line);
    } else {
        FormCopy::Aside aside(form_copy());
        flow_to(line);
    }
}

void clear_screen()
{
    if (!out_terminal)
        return;
    form_copy().cleared();
    if (output_face().escapes)
        console_out << esc::clear;
    output_tracker().set_line_ends(0);
}

void set_colours()
{
    if (out_terminal && output_face().colours) {
        console_out << esc::colours;
        colours_set();
    }
}

bool write_form_again()
{
    if (!output_face().escapes)
        return false;
    output_tracker(); // what a flowing row holds back goes first
    // The rows scrolled off go too: the copy holds them, and written again
    // they scroll off once more, so the scrollback holds the run once.
    console_out << esc::clear << esc::clear_scrollback;
    set_colours(); // as every run's screen starts
    output_tracker().set_line_ends(0);
    form_copy().write_again(gotoxy, lay_table_row);
    console_out.flush();
    return true;
}
