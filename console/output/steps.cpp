/*
 * Lays out a table of right-aligned columns in a buffer, out_, whose text goes on to console_out.
 * Fields advance next_ through the columns and end_row starts it again. header() decides between
 * two modes: as plain text, rows gather until the buffer fills; as data, each row is handed to the
 * platform with the offsets where its fields end.
 */
#include "interface/steps.h"

#include "interface/out.h"
#include "platform.h"

#include <cstring>

int StepTable::digits(long long v)
{
    int n = v < 0 ? 2 : 1;
    // The sign counts as a digit, so -120 gives 4. Negating as unsigned keeps the lowest long long
    // from overflowing.
    for (unsigned long long u = v < 0 ? 0 - static_cast<unsigned long long>(v) : v; u >= 10; u /= 10)
        ++n;
    return n;
}

// A field ends where the buffer stands now (the row being the buffer's
// since its last line end, where the table is handed over as data).
void StepTable::end_field()
{
    if (data_)
        ends_.push_back(used_);
}

void StepTable::header()
{
    // "#" stands in the first column's room, so the names stand over their
    // fields: "#  k  x(1)" over "   0  1.0...".
    flush();
    // The buffer is empty before the mode changes and again after the line end, so that the
    // header's field offsets count from 0.
    data_ = takes_table();
    out_[used_++] = '\n';
    flush();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        std::size_t width = static_cast<std::size_t>(c.width) + 2;
        std::size_t size = std::strlen(c.name);
        std::size_t used = size + (i == 0 ? 1 : 0);
        // With a width of 2, "k" in the first column gets 4 - 2 = 2 blanks after the '#'. A later
        // name too long for its column still gets one blank.
        std::size_t pad = width > used ? width - used : i > 0 ? 1 : 0;
        if (i == 0)
            out_[used_++] = '#';
        std::memset(out_.get() + used_, ' ', pad);
        std::memcpy(out_.get() + used_ + pad, c.name, size);
        used_ += pad + size;
        end_field();
    }
    end_row(true);
}

std::size_t StepTable::pad(std::size_t size) const
{
    std::size_t width = next_ < columns_.size() ? static_cast<std::size_t>(columns_[next_].width) : 0;
    // Two blanks part the columns even when the text overflows its width; past the last column
    // they are all the padding.
    return 2 + (width > size ? width - size : 0);
}

void StepTable::field(const char* text, std::size_t size)
{
    std::size_t before = pad(size);
    // The extra byte leaves space for the row's line end.
    if (used_ + before + size + 1 > room)
        flush();
    std::memset(out_.get() + used_, ' ', before);
    std::memcpy(out_.get() + used_ + before, text, size);
    used_ += before + size;
    ++next_;
    end_field();
}

StepTable& StepTable::integer(long long v)
{
    char s[24];
    char* end = s + sizeof s;
    char* p = end;
    unsigned long long u = v < 0 ? 0 - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    // The digits are written backwards from the end of s; testing after the first one makes 0
    // print as "0".
    do
        *--p = static_cast<char>('0' + u % 10);
    while (u /= 10);
    if (v < 0)
        *--p = '-';
    field(p, static_cast<std::size_t>(end - p));
    return *this;
}

StepTable& StepTable::real(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    char s[sci6_size];
    if (next_ >= last_.size()) {
        field(s, static_cast<std::size_t>(sci6_to(v, s)));
        return *this;
    }
    Last& last = last_[next_];
    Kept* k = &last.kept[0];
    // Comparing bits, not values, keeps 0.0 and -0.0 apart and lets a repeated NaN match.
    if (!(k->set && k->bits == bits)) {
        k = &last.kept[1];
        if (!(k->set && k->bits == bits)) {
            std::size_t size = static_cast<std::size_t>(sci6_to(v, s));
            std::size_t before = pad(size);
            if (before + size > sizeof k->field) {
                field(s, size); // a column wider than any kept field
                return *this;
            }
            // The two slots are replaced in turn and a match does not change the turn: after A, B,
            // A, a new C replaces A.
            k = &last.kept[last.older];
            last.older ^= 1;
            std::memset(k->field, ' ', before);
            std::memcpy(k->field + before, s, size);
            k->size = before + size;
            k->bits = bits;
            k->set = true;
        }
    }
    // A kept field already holds its padding, so it is copied as it stands, without pad().
    if (used_ + k->size + 1 > room)
        flush();
    std::memcpy(out_.get() + used_, k->field, k->size);
    used_ += k->size;
    ++next_;
    end_field();
    return *this;
}

StepTable& StepTable::word(const char* w)
{
    field(w, std::strlen(w));
    return *this;
}

void StepTable::end_row(bool header)
{
    next_ = 0;
    if (data_) {
        // Each row to the platform with its fields, its line end after it.
        table_row(std::string_view(out_.get(), used_), ends_.data(), ends_.size(), header);
        // The next row reuses the buffer from 0, so the view and offsets given to table_row hold
        // good only until here.
        used_ = 0;
        ends_.clear();
        console_out << '\n';
        return;
    }
    if (used_ + 1 > room)
        flush();
    out_[used_++] = '\n';
}

void StepTable::flush()
{
    if (used_) {
        console_out.write(out_.get(), used_);
        used_ = 0;
    }
}

StepTable::~StepTable()
{
    flush();
    if (data_)
        table_end();
}
