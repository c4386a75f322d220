// Latin-1 text on a UTF-8 terminal.
#pragma once

#include "output/pass_through.h"

// Passes text on to another stream buffer, turning every byte 0x80-0xFF
// (Latin-1) into its two-byte UTF-8 form.
class Latin1ToUtf8 : public PassThrough {
public:
    using PassThrough::PassThrough;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;
};
