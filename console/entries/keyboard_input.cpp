#include "entries/keyboard_input.h"

#include "platform.h"

namespace {

KeyboardInput input;

} // namespace

KeyboardInput* keyboard()
{
    return in_terminal ? &input : nullptr;
}

int KeyboardInput::fill()
{
    if (at_ < end_)
        return static_cast<unsigned char>(buf_[at_]);
    std::size_t n = read_keyboard(buf_, sizeof buf_);
    too_long_ = n == line_too_long;
    if (n == 0 || too_long_)
        return EOF;
    typed_.append(buf_, n);
    at_ = 0;
    end_ = n;
    return static_cast<unsigned char>(buf_[at_]);
}

void KeyboardInput::drop_line()
{
    while (at_ < end_)
        if (buf_[at_++] == '\n')
            break;
    keyboard_drop_line();
}
