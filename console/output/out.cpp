#include "interface/out.h"

#include <charconv>
#include <cstdio>

namespace {

class StandardOutput final : public Sink {
public:
    std::size_t write(const char* s, std::size_t n) override { return std::fwrite(s, 1, n, stdout); }
    bool flush() override { return std::fflush(stdout) == 0; }
};

StandardOutput standard;

} // namespace

constinit Out console_out(&standard);

namespace {

// An integer's digits in decimal, its sign included, written to `out`.
template <class Integer>
Out& decimal(Out& out, Integer v)
{
    char digits[24]; // 20 digits and a sign at most
    auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.write(digits, static_cast<std::size_t>(end - digits));
    return out;
}

} // namespace

Out& Out::operator<<(long long v)
{
    return decimal(*this, v);
}

Out& Out::operator<<(unsigned long long v)
{
    return decimal(*this, v);
}
