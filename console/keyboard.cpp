/*
 * Puts a terminal-reading buffer behind std::cin and logs the bytes read, so a refused entry's
 * echo can be erased.
 */
#include "keyboard.h"

#include <iostream>

namespace {

KeyboardInput input;
KeyboardInput* active = nullptr;

} // namespace

void use_keyboard()
{
    active = &input;
    std::cin.rdbuf(&input);
}

KeyboardInput* keyboard()
{
    return active;
}

KeyboardInput::int_type KeyboardInput::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    std::cout.flush();
    std::size_t n = read_keyboard(buf_, sizeof buf_);
    if (n == 0)
        return traits_type::eof();
    // Appended, since one entry may take several reads, as when blank lines precede its word.
    typed_.append(buf_, n);
    keyboard_echoed(std::string_view(buf_, n));
    setg(buf_, buf_, buf_ + n);
    return traits_type::to_int_type(*gptr());
}

void KeyboardInput::drop_line()
{
    // With " 5\n7" still buffered, this stops at the 7, which the next entry reads.
    while (gptr() < egptr()) {
        char c = *gptr();
        gbump(1);
        if (c == '\n')
            break;
    }
}
