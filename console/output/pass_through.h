// An unbuffered stream buffer that hands its text on to another one: the
// base of the output filters on a terminal. A derived filter writes in
// xsputn; single characters and flushes go the same way.
#pragma once

#include <streambuf>

class PassThrough : public std::streambuf {
public:
    explicit PassThrough(std::streambuf* out) : out_(out) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    int sync() override { return out_->pubsync(); }

    std::streambuf* out_;
};
