#include "terminal/output.h"

#include "output/latin1.h"
#include "platform.h"
#include "terminal/host.h"
#include "terminal/form_copy.h"
#include "terminal/row_wrap.h"

#include <cstring>
#include <new>
#include <utility>

namespace {

// An object made once and never destroyed: the filters console_out writes
// through serve until the process is gone (and the page's program is
// smaller without their destructors).
template <class T>
class Lasting {
public:
    template <class... Args>
    T& emplace(Args&&... args)
    {
        return *(made_ = new (storage_) T(std::forward<Args>(args)...));
    }
    explicit operator bool() const { return made_ != nullptr; }
    T* operator->() const { return made_; }
    T& operator*() const { return *made_; }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
    T* made_ = nullptr;
};

// On a terminal console_out writes through a column tracker (and, for a
// UTF-8 terminal, the Latin-1 widening before it; and the breaking of rows
// between words before that). Standard output itself comes back when the
// program ends, what the filters held back written, before it is flushed
// for the last time.
struct TerminalOutput {
    Sink* saved = nullptr;
    Lasting<ColumnTracker> tracker;
    Lasting<Latin1ToUtf8> filter;
    Lasting<Latin1ToAscii> plain;
    Lasting<RowWrap> wrap;
    ~TerminalOutput()
    {
        if (saved) {
            console_out.flush();
            console_out.use(saved);
        }
    }
} terminal_output;

TerminalFace face;
Lasting<FormCopy> copy;
FormCopy& form = copy.emplace();

} // namespace

TerminalFace terminal_face(const char* term, const char* no_color, int width)
{
    TerminalFace f;
    f.escapes = term && *term && std::strcmp(term, "dumb") != 0;
    f.colours = f.escapes && !(no_color && *no_color); // no-color.org: set and not empty
    f.cells = f.escapes && width >= 80;
    return f;
}

void start_terminal_output(Charset charset, TerminalFace kind)
{
    face = kind;
    TerminalOutput& t = terminal_output;
    Sink* first = &t.tracker.emplace(console_out.sink(), charset == Charset::utf8);
    // A terminal that takes escapes wraps its rows: a row broken between
    // words is filled to its end and wrapped there.
    t.tracker->set_soft_breaks(kind.escapes);
    if (charset == Charset::utf8)
        first = &t.filter.emplace(first);
    else if (charset == Charset::ascii)
        first = &t.plain.emplace(first);
    // A row that would pass the screen's edge breaks between words, at every
    // width: where the rows flow (a terminal too narrow for the form, or one
    // without escapes), and at the form's cells too (a refusal's hint, a
    // table wider than the screen).
    first = &t.wrap.emplace(first, *t.tracker, terminal_width);
    // Where the screen can be written again, a copy of what it shows.
    if (kind.escapes) {
        form.pass_to(first);
        first = &form;
    }
    t.saved = console_out.use(first);
}

// The word a flowing row holds back is written first: the column is then
// where all the text written so far leaves it.
ColumnTracker& output_tracker()
{
    if (terminal_output.wrap)
        terminal_output.wrap->settle();
    return *terminal_output.tracker;
}

const TerminalFace& output_face()
{
    return face;
}

FormCopy& form_copy()
{
    return form;
}

void follow_width()
{
    face.cells = face.escapes && terminal_width() >= 80;
}

// A terminal's output lays the table of steps out: the row to the copy, to
// the breaking of rows as the table it is, and to the host (the page keeps
// its values).
bool takes_table()
{
    return static_cast<bool>(terminal_output.wrap);
}

void lay_table_row(std::string_view text, const std::size_t* ends, std::size_t fields)
{
    terminal_output.wrap->table_row(text, ends, fields);
}

void table_row(std::string_view text, const std::size_t* ends, std::size_t fields, bool header)
{
    if (face.escapes)
        form.table_row(text, ends, fields);
    lay_table_row(text, ends, fields);
    table_data(text, ends, fields, header);
}

void table_end()
{
    table_data_end();
}

void write_typed(std::string_view bytes)
{
    output_tracker().write(bytes.data(), bytes.size());
}

void end_row()
{
    if (terminal_output.tracker && output_tracker().column() > 0)
        console_out << '\n';
}
