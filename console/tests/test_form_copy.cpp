#include "terminal/form_copy.h"

#include "string_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Where the copy's text goes on: the cells it goes to are written there
// too, as @column,line.
StringSink* sent_to = nullptr;
void to_cell(int column, int line)
{
    std::string cell = '@' + std::to_string(column) + ',' + std::to_string(line);
    sent_to->write(cell.data(), cell.size());
}

// A table's row written again: [its fields, each ended by '|'].
void to_table_row(std::string_view text, const std::size_t* ends, std::size_t fields)
{
    std::string row = "[";
    for (std::size_t i = 0, at = 0; i < fields; at = ends[i++])
        row += std::string(text.substr(at, ends[i] - at)) + '|';
    row += ']';
    sent_to->write(row.data(), row.size());
}

struct Copy {
    StringSink sent;
    FormCopy copy{&sent};
    Out out{&copy};

    // What the copy keeps, as it writes it again.
    std::string kept()
    {
        std::size_t before = sent.str().size();
        sent_to = &sent;
        copy.write_again(to_cell, to_table_row);
        return sent.str().substr(before);
    }
};

} // namespace

// What goes through is sent as it is; the copy keeps the form's text, the
// cells gone to and the words added, not what goes through aside.
TEST(FormCopy, KeepsTheFormsTextNotWhatGoesAside)
{
    Copy c;
    c.out << "title";
    c.copy.went_to(16, 6);
    c.out << "\x1b[7;17H"; // an escape sequence
    {
        FormCopy::Aside aside(c.copy);
        c.out << "\n\n";
        c.copy.went_to(1, 1); // a cell gone to aside is not the form's
    }
    c.out << "x = ";
    c.copy.add("5\n");
    c.copy.went_to(-3, 1234); // read back as it was given
    c.copy.went_to(70000, 10); // cut to 16 bits, as gotoxy cuts it: 4464
    c.out << "y";
    EXPECT_EQ(c.sent.str(), "title\x1b[7;17H\n\nx = y");
    EXPECT_EQ(c.kept(), "title@16,6x = 5\n@-3,1234@4464,10y");
    c.copy.cleared();
    EXPECT_EQ(c.kept(), "");
}

// A row of the table of steps is kept with its fields, and written again
// as the table's layout takes it: the fields' ends as they were given,
// whatever their count and their numbers.
TEST(FormCopy, KeepsATablesRowsWithTheirFields)
{
    Copy c;
    c.out << "\n";
    const std::size_t head[] = {5, 21};
    c.copy.table_row("#   i               T", head, 2);
    c.out << "\n";
    std::string wide(5000, 'x'); // an end past 4095: the numbers have 18 bits
    const std::size_t one[] = {5000};
    c.copy.table_row(wide, one, 1);
    c.out << "\nend";
    EXPECT_EQ(c.kept(), "\n[#   i|               T|]\n[" + wide + "|]\nend");
    c.copy.table_row("none", one, 0); // a row of no fields is none
    EXPECT_EQ(c.kept(), "\n[#   i|               T|]\n[" + wide + "|]\nend");
}

// Past its limit the copy gives up its oldest rows, down to half the limit,
// cut at a line end: what is left starts a row, its cell given up with the
// rows above.
TEST(FormCopy, GivesUpItsOldestRowsPastItsLimit)
{
    Copy c;
    c.copy.went_to(16, 2);
    std::string row(99, 'r');
    row += '\n'; // 100 bytes a row
    std::size_t rows = FormCopy::most / 100 + 1;
    for (std::size_t i = 0; i < rows; ++i)
        c.out << row;
    std::string k = c.kept();
    EXPECT_LE(k.size(), FormCopy::most / 2);
    EXPECT_GT(k.size(), FormCopy::most / 2 - 100);
    EXPECT_EQ(k.size() % 100, 0u) << "not cut at a line end";
    EXPECT_EQ(k.substr(0, 100), row);
}
