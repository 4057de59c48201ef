// A report as data: blocks in reading order, which --strategy and --stats print as text, the
// game's screens draw and the page gets as JSON, so that each text has one source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How the text printout lays out one column of a table.
struct ReportColumn {
    const char* before;  // printed before the cell: the gap or the words between cells
    int width;           // letters the cell is padded to; 0 for none
    bool right;          // padded on the left
};

enum class BlockKind : std::uint8_t { heading, text, table };

struct ReportBlock {
    BlockKind kind;
    std::string text;               // heading, text: lines separated by '\n'
    bool spaced;                    // a blank line before it in the printout (always before a heading)
    std::vector<std::string> head;  // table: the names of the columns
    std::vector<std::vector<std::string>> rows;  // table: rows of cells, one for each column
    std::vector<ReportColumn> columns;           // table: the printout's layout
    bool headPrinted;                            // table: the printout shows the head above the rows
    int marked;                                  // table: the row to mark, from 0; -1 for none
    // false for the caption of the money chart, which the screens and the page draw and the
    // printout has no chart for
    bool printed = true;
};

struct Report {
    std::string title;
    std::vector<ReportBlock> blocks;
    std::vector<std::int64_t> money;  // statistics: the money after each of the last hands, marks
    std::int64_t pending = 0;         // statistics: hands whose deal is still to be counted
};

// A block of text lines, with a blank line before it when spaced.
ReportBlock textBlock(std::string text, bool spaced = false);
ReportBlock headingBlock(std::string text);
// A table with the printout's layout for each column; head is printed when headPrinted.
ReportBlock tableBlock(std::vector<std::string> head, std::vector<ReportColumn> columns, bool headPrinted);

// The lines of one block as the printout shows them, without the blank line before it.
std::vector<std::string> blockLines(const ReportBlock& block);
// The printout as UTF-8: the title, then each printed block.
std::string reportText(const Report& report);
// The report as JSON for the page: {"title", "blocks": [{"kind", ...}], "money", "pending"}.
std::string reportJson(const Report& report);
