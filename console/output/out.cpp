#include "interface/out.h"

#include "platform.h"

#include <cerrno>
#include <charconv>
#include <cstring>

namespace {

// Standard output through a buffer of our own, handed to the platform in
// pieces of up to its size: the platform's write goes on after a signal
// and while the output is held, where a C library's stream may drop what it
// held, and the first failure keeps its reason for the end of the run.
class StandardOutput final : public Sink {
public:
    std::size_t write(const char* s, std::size_t n) override
    {
        if (used_ + n > room) {
            if (!drain())
                return 0;
            if (n > room) // a long piece goes as it is
                return send(s, n) ? n : 0;
        }
        std::memcpy(buffer_ + used_, s, n);
        used_ += n;
        return n;
    }
    bool flush() override { return drain(); }
    int error() const { return error_; }

private:
    bool send(const char* s, std::size_t n)
    {
        if (failed_)
            return false;
        errno = 0;
        if (write_standard_output(s, n) == n)
            return true;
        failed_ = true;
        error_ = errno;
        return false;
    }
    bool drain()
    {
        std::size_t n = used_;
        used_ = 0;
        return n == 0 ? !failed_ : send(buffer_, n);
    }

    static constexpr std::size_t room = 8192;
    char buffer_[room];
    std::size_t used_ = 0;
    bool failed_ = false;
    int error_ = 0;
};

StandardOutput standard;

} // namespace

constinit Out console_out(&standard);

int console_out_error()
{
    return standard.error();
}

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
