// The keyboard on Windows: the console's own line input edits the entries.
#include "platform.h"

#include "windows/line_queue.h"
#include "interface/out.h"

#include <algorithm>
#include <string>

#include <io.h>
#include <windows.h>

namespace {

LineQueue lines;
std::string line; // the next line, as the queue gives it
bool ended = false;

// The next line of the console's input, whole; false at the end of input.
// The C library's text mode turns CR LF into LF and takes Ctrl-Z at the
// start of a line as the end of input.
LineQueue::Line next_line()
{
    for (;;) {
        LineQueue::Line got = ended ? lines.finish(line) : lines.next(line);
        if (got != LineQueue::Line::none || ended)
            return got;
        char chunk[4096];
        int n = _read(0, chunk, sizeof chunk);
        if (n > 0)
            lines.add(std::string_view(chunk, static_cast<std::size_t>(n)));
        else
            ended = true;
    }
}

} // namespace

KeyboardGave read_keyboard(std::string& text)
{
    console_out.flush();
    LineQueue::Line got = next_line();
    if (got == LineQueue::Line::too_long)
        return KeyboardGave::too_long;
    if (got == LineQueue::Line::none)
        return KeyboardGave::end;
    text = std::move(line);
    line.clear();
    return KeyboardGave::line;
}

namespace {

// Keys that come closer than this after the last are part of a paste still
// arriving (see terminal/keyboard.cpp).
constexpr DWORD paste_gap_ms = 50;

// What the console holds that its own line input has not handed over yet
// (lines typed or pasted ahead, a line not yet ended): read as its key
// events, without waiting for a line, while they keep coming.
std::string drain_console()
{
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    std::string text;
    for (;;) {
        DWORD events = 0;
        if (!GetNumberOfConsoleInputEvents(in, &events))
            return text;
        if (events == 0) {
            if (WaitForSingleObject(in, paste_gap_ms) != WAIT_OBJECT_0)
                return text;
            continue;
        }
        INPUT_RECORD records[128];
        DWORD got = 0;
        if (!ReadConsoleInputA(in, records, 128, &got) || got == 0)
            return text;
        for (DWORD i = 0; i < got; ++i) {
            const INPUT_RECORD& r = records[i];
            if (r.EventType != KEY_EVENT || !r.Event.KeyEvent.bKeyDown)
                continue;
            char c = r.Event.KeyEvent.uChar.AsciiChar;
            if (c == '\r')
                c = '\n';
            if (c != 0)
                text.append(r.Event.KeyEvent.wRepeatCount ? r.Event.KeyEvent.wRepeatCount : 1, c);
        }
    }
}

} // namespace

void keyboard_drop_ahead(std::string&, std::string& later)
{
    later += lines.take_pending();
    if (!ended)
        later += drain_console();
}

bool decimal_comma()
{
    char separator[8] = {};
    return GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) > 0
           && separator[0] == ',' && separator[1] == '\0';
}

