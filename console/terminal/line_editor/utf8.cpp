/*
 * Measures UTF-8 text in terminal cells: a lead byte tells how many bytes follow, the whole
 * character becomes a code point, and two range tables give its width. The functions share no
 * state and do not check continuation bytes, so a caller must pass whole characters.
 */
#include "terminal/line_editor/utf8.h"

#include <algorithm>
#include <iterator>

namespace {

// Ranges of code points that take no cell (combining marks, zero-width
// characters) and two cells (wide and fullwidth East Asian characters),
// the common ones.
struct Range {
    char32_t first, last;
};

// Both ends of a range are included, so a single code point has first equal to last.
constexpr Range zero_width[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
};

constexpr Range wide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

template <std::size_t N>
bool in(const Range (&ranges)[N], char32_t c)
{
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

} // namespace

// ASCII gives -1 too, so it must be told apart first. 0xC0 and 0xC1 could only start overlong
// forms, and bytes above 0xF4 would pass U+10FFFF.
int continuations(unsigned char b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return 1;
    if (b >= 0xE0 && b <= 0xEF)
        return 2;
    if (b >= 0xF0 && b <= 0xF4)
        return 3;
    return -1;
}

// The length alone picks the formula: E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC. An empty view
// is not allowed, as the default case reads the first byte.
char32_t decode(std::string_view s)
{
    auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    switch (s.size()) {
    case 2: return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    case 3: return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    case 4: return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    default: return b(0);
    }
}

int char_cells(char32_t c)
{
    if (in(zero_width, c))
        return 0;
    if (in(wide, c))
        return 2;
    return 1;
}
