// The table of a method's steps that --pasos writes after the report: a
// header line, "#" and the column names, then one row per step, each field
// right-aligned in its column. Integers in decimal, reals in the report's
// scientific form (sci6), words as given. To a pipe or a file the rows are
// gathered in a buffer and written to console_out in large pieces; where
// the platform takes the table as data (a terminal, the page), each row goes
// to it with where its fields end.
#pragma once

#include "numout.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class StepTable {
public:
    // One column: its name and the width of its fields (a wider field
    // pushes the rest of its row to the right).
    struct Column {
        const char* name;
        int width;
    };

    explicit StepTable(std::vector<Column> columns)
        : columns_(std::move(columns)), last_(columns_.size())
    {
    }
    ~StepTable();
    StepTable(const StepTable&) = delete;
    StepTable& operator=(const StepTable&) = delete;

    // Width of a real's field: "-1.234567e-308".
    static constexpr int real_width = 14;

    // Digits of v in decimal, its sign included.
    static int digits(long long v);

    // A blank line and the header line; then the rows, their fields in
    // column order.
    void header();
    StepTable& integer(long long v);
    StepTable& real(double v);
    StepTable& word(const char* w);
    void end_row(bool header = false);

    // Writes what is gathered to console_out.
    void flush();

private:
    void field(const char* text, std::size_t size);
    // The padding before a field of `size` bytes in the next column.
    std::size_t pad(std::size_t size) const;

    std::vector<Column> columns_;
    std::size_t next_ = 0; // the column of the next field
    // Each column's last two reals and their texts: once a method has
    // settled, a long run's columns repeat a value, or swing between two
    // that differ in the last bit, and the same bits make the same text.
    // Each kept with its whole field, the padding before the text included.
    struct Kept {
        std::uint64_t bits = 0;
        bool set = false;
        std::size_t size = 0;
        char field[48];
    };
    struct Last {
        Kept kept[2];
        int older = 0; // the one to replace next
    };
    std::vector<Last> last_;
    // Where the platform takes the table as data: the row's field ends.
    bool data_ = false;
    std::vector<std::size_t> ends_;
    void end_field();
    // What is gathered; a field is never longer than a few dozen bytes. On
    // the heap: the table lives on main's stack, which may be small.
    static constexpr std::size_t room = 1 << 16;
    std::unique_ptr<char[]> out_{new char[room]};
    std::size_t used_ = 0;
};
