// Reading the dialogue's entries: one whitespace-delimited word each, and the
// whole word must be the number. A decimal point is always one; where the
// user's own setting (the locale's LC_NUMERIC, the Windows user's, the
// browser's language) makes the comma the decimal separator, a decimal comma
// is one too. From a pipe or a file, a refused word or the
// end of input ends the run with a message and status 1 (main returns); at
// the keyboard a refused word is shown with its message and the entry is
// asked again.
#pragma once

#include <climits>
#include <type_traits>

// A rule an entry's value must keep besides being a number: called with the
// value, it gives the message that refuses it, or nullptr when the value
// keeps the rule. It refers to the caller's function object, which must
// outlive it (a lambda in the call is fine).
template <class T>
class Rule {
public:
    Rule() = default;
    Rule(const char* (*f)(T)) : fn_(f) {}
    template <class F>
        requires(std::is_object_v<F> && !std::is_same_v<std::remove_cv_t<F>, Rule>)
    Rule(const F& f)
        : f_(&f), call_([](const void* f, T v) -> const char* { return (*static_cast<const F*>(f))(v); })
    {
    }
    const char* operator()(T v) const { return fn_ ? fn_(v) : call_ ? call_(f_, v) : nullptr; }

private:
    const char* (*fn_)(T) = nullptr;
    const void* f_ = nullptr;
    const char* (*call_)(const void*, T) = nullptr;
};

// The values an integer entry takes, and the message that refuses the others.
struct IntRange {
    int least = INT_MIN;
    int most = INT_MAX;
    const char* refusal = nullptr;
};

// A real entry's value and the figures it was typed with: the power of ten
// of its last figure and its significant figures ("0.333": -3 and 3; "2": 0
// and 1; "1.5e3": 2 and 2).
struct TypedReal {
    double value = 0;
    int last = 0;
    int significant = 0;
};

// Read one entry from standard input into `value`: a number that keeps
// `rule` (an integer within `range`). On a refused word or value, at the
// keyboard, its message is shown and the entry is asked again. From a pipe
// or a file a refusal, and anywhere the end of input, end the run: "\n\t\t", the message and a line end are
// written, the wait for a key is held, and the reader returns false; main
// then returns console_refused() (screen.h):
//     if (!read_real(m, [](double v) { return v > 0 ? nullptr : "..."; }))
//         return console_refused();
//     if (!read_int(ni, {0, INT_MAX, "El No. de Iteraciones debe ser 0 o mayor."}))
//         return console_refused();
// `value` is written only with a value that is taken.
[[nodiscard]] bool read_int(int& value, IntRange range = {});
[[nodiscard]] bool read_real(double& value, Rule<double> rule = {});
[[nodiscard]] bool read_real(TypedReal& value, Rule<TypedReal> rule = {});

// Read a count, and refuse it when it is above `most`, before anything else
// is read: "El programa admite a lo sumo <most> <what>."
[[nodiscard]] bool read_count(int most, const char* what, int& value);
