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

// What console_out writes through on a terminal, from its front to standard
// output (see output.h); standard output itself comes back when the program
// ends, what the filters held back written, before it is flushed for the
// last time. The face is what the terminal can show.
struct TerminalOutput {
    Lasting<OutputChain> chain;
    Sink* saved = nullptr;
    ~TerminalOutput()
    {
        if (saved) {
            console_out.flush();
            console_out.use(saved);
        }
    }
} terminal_output;

TerminalFace face;

} // namespace

OutputChain::OutputChain(Sink* out, Charset charset, bool escapes, int (*width)())
    : tracker(out, charset == Charset::utf8), charset_out(&tracker, charset), wrap(&charset_out, tracker, width),
      copy(&wrap), escapes_(escapes)
{
    // A terminal that takes escapes wraps its rows: a row broken between
    // words is filled to its end and wrapped there.
    tracker.set_soft_breaks(escapes);
}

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
    OutputChain& chain = t.chain.emplace(console_out.sink(), charset, kind.escapes, terminal_width);
    t.saved = console_out.use(chain.front());
}

// The word a flowing row holds back is written first: the column is then
// where all the text written so far leaves it.
ColumnTracker& output_tracker()
{
    OutputChain& chain = *terminal_output.chain;
    chain.wrap.settle();
    return chain.tracker;
}

const TerminalFace& output_face()
{
    return face;
}

// Before the terminal's output is made (a program whose output is not a
// terminal), a copy that keeps what goes by it and is never written again.
FormCopy& form_copy()
{
    static FormCopy unused;
    return terminal_output.chain ? terminal_output.chain->copy : unused;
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
    return static_cast<bool>(terminal_output.chain);
}

void lay_table_row(std::string_view text, const std::size_t* ends, std::size_t fields)
{
    terminal_output.chain->wrap.table_row(text, ends, fields);
}

void table_row(std::string_view text, const std::size_t* ends, std::size_t fields, bool header)
{
    if (face.escapes)
        form_copy().table_row(text, ends, fields);
    lay_table_row(text, ends, fields);
#if TERMINAL_KEEPS_RUN
    table_data(text, ends, fields, header);
#else
    (void)header;
#endif
}

void table_end()
{
#if TERMINAL_KEEPS_RUN
    table_data_end();
#endif
}

void write_typed(std::string_view bytes)
{
    output_tracker(); // the program's text before them first
    terminal_output.chain->typed()->write(bytes.data(), bytes.size());
}

void end_row()
{
    if (terminal_output.chain && output_tracker().column() > 0)
        console_out << '\n';
}
