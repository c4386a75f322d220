// A sink that keeps what it is given, for the output filters' tests.
#pragma once

#include "interface/out.h"

#include <string>

class StringSink final : public Sink {
public:
    std::size_t write(const char* s, std::size_t n) override
    {
        text_.append(s, n);
        return n;
    }
    bool flush() override { return true; }
    const std::string& str() const { return text_; }

private:
    std::string text_;
};
