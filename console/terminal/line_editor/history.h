// The lines entered earlier, oldest first, that Up and Down walk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
    std::vector<std::string> lines_;
    std::size_t at_ = 0; // the line shown; lines_.size() on the line being typed
    std::string typed_;
};
