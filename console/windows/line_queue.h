// Lines out of a keyboard that hands its bytes over in pieces (the Windows
// console's reads): each line given out whole, its line end included, or,
// when it is longer than most_line bytes (console/platform.h), refused whole once its
// end has come, none of it given out.
#pragma once

#include <string>
#include <string_view>

class LineQueue {
public:
    enum class Line {
        none,     // no whole line yet: add more, or finish at the end of input
        ready,    // `line` holds the next line
        too_long, // the next line was longer than most_line bytes: dropped
    };

    void add(std::string_view bytes);

    // The next line, if it is all there.
    Line next(std::string& line);

    // At the end of input: the last line, which has no line end.
    Line finish(std::string& line);

    // Everything held and not yet given out (an entry refused its word:
    // what was typed ahead is dropped), as it came.
    std::string take_pending();

private:
    std::string pending_;
    bool dropping_ = false; // inside a line too long: its bytes are dropped as they come
};
