// Latin-1 text on a UTF-8 terminal.
#pragma once

#include <streambuf>

// Passes text on to another stream buffer, turning every byte 0x80-0xFF
// (Latin-1) into its two-byte UTF-8 form.
class Latin1ToUtf8 : public std::streambuf {
public:
    explicit Latin1ToUtf8(std::streambuf* out) : out_(out) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    std::streambuf* out_;
};
