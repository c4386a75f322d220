#include "entries/keyboard_input.h"

#include "platform.h"

#include <iostream>

namespace {

KeyboardInput input;

} // namespace

void use_keyboard()
{
    std::cin.rdbuf(&input);
}

KeyboardInput* keyboard()
{
    return in_terminal ? &input : nullptr;
}

KeyboardInput::int_type KeyboardInput::fill()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    std::size_t n = read_keyboard(buf_, sizeof buf_);
    too_long_ = n == line_too_long;
    if (n == 0 || too_long_)
        return traits_type::eof();
    typed_.append(buf_, n);
    setg(buf_, buf_, buf_ + n);
    return traits_type::to_int_type(*gptr());
}

void KeyboardInput::drop_line()
{
    while (gptr() < egptr()) {
        char c = *gptr();
        gbump(1);
        if (c == '\n')
            break;
    }
    keyboard_drop_line();
}
