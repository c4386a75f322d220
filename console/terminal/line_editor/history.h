// The lines entered earlier, oldest first, that Up and Down walk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class History {
public:
    // A line entered; not kept twice in a row. The walk starts again from
    // the line being typed.
    void add(std::string_view line);

    // The newest line, "" when there is none.
    std::string_view newest() const;

    // The walk. restart() puts it on the line being typed. up() gives the
    // line before the one shown, keeping `typed` when it leaves the line
    // being typed; nullptr at the oldest. down() gives the one after it, and
    // past the newest the line that was being typed; nullptr on that line.
    void restart();
    const std::string* up(const std::string& typed);
    const std::string* down();

private:
    const std::string* show(std::size_t start);

    // The lines, each ended by a line end (a line holds none): one string,
    // which is smaller in the page than a vector of them.
    std::string lines_;
    std::size_t newest_ = 0; // where the newest line starts
    std::size_t at_ = 0;     // where the line shown starts; lines_.size() on the line being typed
    std::string shown_;  // the line shown
    std::string typed_;
};
