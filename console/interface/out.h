// The programs' standard output: console_out, written as a stream
// (console_out << "x(" << i << ") = " << sci6(x[i]) << '\n'), its text in the
// order written through the filters a terminal needs. Our own: the standard
// C++ streams bring their whole locale machinery (money, time and wide
// characters), most of the page's program, which a phone fetches before the
// first prompt.
#pragma once

#include <cstddef>
#include <string_view>

// Where output bytes go: standard output, or a filter that hands them on to
// the next sink.
class Sink {
public:
    // Hands the `n` bytes at `s` on; how many went (fewer: the output failed).
    virtual std::size_t write(const char* s, std::size_t n) = 0;
    // What is held back goes on; false when the output failed.
    virtual bool flush() = 0;

    bool put(char c) { return write(&c, 1) == 1; }

protected:
    ~Sink() = default;
};

// A stream of text into a sink. Each string written is one write of the
// sink (a filter tells an escape sequence by the write that begins with
// ESC). Integers in decimal; reals have no form of their own here: the
// programs write them through numout.h.
class Out {
public:
    constexpr explicit Out(Sink* sink) : sink_(sink) {}

    Out& operator<<(std::string_view text)
    {
        write(text.data(), text.size());
        return *this;
    }
    Out& operator<<(const char* text) { return *this << std::string_view(text); }
    Out& operator<<(char c)
    {
        write(&c, 1);
        return *this;
    }
    Out& operator<<(int v) { return *this << static_cast<long long>(v); }
    Out& operator<<(long v) { return *this << static_cast<long long>(v); }
    Out& operator<<(long long v);
    Out& operator<<(unsigned v) { return *this << static_cast<unsigned long long>(v); }
    Out& operator<<(unsigned long v) { return *this << static_cast<unsigned long long>(v); }
    Out& operator<<(unsigned long long v);
    // Not numbers to write: a byte is a char, a real goes through numout.h,
    // and a pointer or a bool would be written as neither.
    Out& operator<<(signed char) = delete;
    Out& operator<<(unsigned char) = delete;
    Out& operator<<(bool) = delete;
    Out& operator<<(float) = delete;
    Out& operator<<(double) = delete;
    Out& operator<<(long double) = delete;
    Out& operator<<(const void*) = delete;

    // After a write that failed, none is tried (a reader gone, a full disk).
    void write(const char* s, std::size_t n)
    {
        if (n && !failed_ && sink_->write(s, n) != n)
            failed_ = true;
    }
    // Everything written so far out of the program's hands.
    void flush()
    {
        if (!sink_->flush())
            failed_ = true;
    }
    // No write has failed.
    bool good() const { return !failed_; }

    Sink* sink() const { return sink_; }
    // The sink from now on; returns the one before.
    Sink* use(Sink* sink)
    {
        Sink* was = sink_;
        sink_ = sink;
        return was;
    }

private:
    Sink* sink_;
    bool failed_ = false;
};

// Standard output, held in a buffer until a flush (or until it is full).
extern Out console_out;

// Why standard output failed: the error of the write that failed (an errno
// value), or 0 when none failed or it said none.
int console_out_error();
