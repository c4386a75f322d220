// The four screen operations on a terminal driven by escape sequences: the
// form at its cells, or, where the terminal cannot take it, its rows one
// under the other from the left edge.
#include "interface/screen.h"

#include "run/platform.h"
#include "terminal/escapes.h"
#include "terminal/output.h"

#include <iostream>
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
        std::cout << std::string(static_cast<std::size_t>(y - at), '\n');
    else if (t.column() > 0)
        std::cout << '\n';
}

// The cursor to a cell: the cell's sequence, or down to its line where the
// rows flow. (Written once: the page's program is smaller so.)
[[gnu::noinline]] void go_to(int column, int line)
{
    if (output_face().cells)
        std::cout << cursor_sequence(column, line);
    else
        flow_to(line);
}

} // namespace

void gotoxy(int column, int line)
{
    if (!out_terminal)
        return;
    FormCopy* copy = form_copy();
    if (copy)
        copy->went_to(column, line);
    FormCopy::Aside aside(copy);
    go_to(column, line);
}

void clear_screen()
{
    if (!out_terminal)
        return;
    FormCopy* copy = form_copy();
    if (copy)
        copy->cleared();
    FormCopy::Aside aside(copy);
    if (output_face().escapes)
        std::cout << esc::clear;
    output_tracker().set_line_ends(0);
}

void set_colours()
{
    if (out_terminal && output_face().colours) {
        FormCopy* copy = form_copy();
        if (copy)
            copy->set_coloured();
        FormCopy::Aside aside(copy);
        std::cout << esc::colours;
        colours_set();
    }
}

bool write_form_again()
{
    FormCopy* copy = form_copy();
    if (!copy)
        return false;
    output_tracker(); // what a flowing row holds back goes first
    FormCopy::Aside aside(copy);
    std::cout << esc::clear;
    if (copy->coloured())
        std::cout << esc::colours;
    output_tracker().set_line_ends(0);
    for (std::size_t at = 0; at < copy->kept().size();) {
        int column, line;
        if (copy->cell_at(at, column, line))
            go_to(column, line);
        std::cout << copy->text_at(at);
    }
    std::cout.flush();
    return true;
}
