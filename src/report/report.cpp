// The report's renderers: the printout's text and the page's JSON.
#include "report/report.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "report/oddsreport.h"

// Builds report blocks and renders a finished report in two ways. The makers fill ReportBlock by
// position, so their lists must follow the struct's field order; printed is left out and keeps its
// default of true. For text, reportText takes each printed block's lines from blockLines, while
// reportJson passes all blocks, printed or not, through jsonBlock.
ReportBlock textBlock(std::string text, bool spaced) {
    return {BlockKind::text, std::move(text), spaced, {}, {}, {}, false, -1};
}

ReportBlock headingBlock(std::string text) {
    return {BlockKind::heading, std::move(text), true, {}, {}, {}, false, -1};
}

// The rows start empty for the caller to fill, and marked is -1, so no row is marked.
ReportBlock tableBlock(std::vector<std::string> head, std::vector<ReportColumn> columns, bool headPrinted) {
    return {BlockKind::table, {}, false, std::move(head), {}, std::move(columns), headPrinted, -1};
}

namespace {

// One row of a table in the printout's columns.
std::string tableLine(const std::vector<ReportColumn>& columns, const std::vector<std::string>& cells) {
    std::string line;
    // Stops at the shorter list, so a cell without a column layout is dropped.
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
        const ReportColumn& c = columns[i];
        // Counts letters, not bytes: "Väri" in a width of 12 gets 8 spaces though it takes 5
        // bytes. The max keeps a cell wider than its column from turning a negative count into a
        // huge size.
        std::string pad(static_cast<std::size_t>(std::max(0, c.width - letterCount(cells[i]))), ' ');
        line += c.before;
        line += c.right ? pad + cells[i] : cells[i] + pad;
    }
    return line;
}

// The text split at its line feeds.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // The rest is kept even when empty, so "" gives one empty line and "a\n" gives "a" and "".
    lines.push_back(text.substr(start));
    return lines;
}

// A JSON string: quoted, with quotes, backslashes and control bytes escaped.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        // Where char is signed, UTF-8 bytes would be negative and pass the control byte test
        // below.
        auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// A JSON array of the items, each already JSON.
std::string jsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (const std::string& item : items) {
        // Only the bracket is there before the first item, so no comma leads.
        if (out.size() > 1) out += ',';
        out += item;
    }
    return out + "]";
}

std::string jsonStrings(const std::vector<std::string>& list) {
    std::vector<std::string> items;
    items.reserve(list.size());
    for (const std::string& s : list) items.push_back(jsonString(s));
    return jsonArray(items);
}

std::string jsonBlock(const ReportBlock& b) {
    if (b.kind != BlockKind::table)
        return std::string("{\"kind\":\"") + (b.kind == BlockKind::heading ? "heading" : "text") +
               "\",\"text\":" + jsonString(b.text) + "}";
    std::vector<std::string> rows;
    for (const std::vector<std::string>& row : b.rows) rows.push_back(jsonStrings(row));
    // The column layout and headPrinted stay out, as they serve only the text printout.
    return "{\"kind\":\"table\",\"head\":" + jsonStrings(b.head) + ",\"rows\":" + jsonArray(rows) +
           ",\"marked\":" + std::to_string(b.marked) + "}";
}

}  // namespace

std::vector<std::string> blockLines(const ReportBlock& block) {
    if (block.kind != BlockKind::table) return linesOf(block.text);
    std::vector<std::string> lines;
    if (block.headPrinted) lines.push_back(tableLine(block.columns, block.head));
    for (const std::vector<std::string>& row : block.rows) lines.push_back(tableLine(block.columns, row));
    return lines;
}

std::string reportText(const Report& report) {
    std::string out = report.title + "\n";
    for (const ReportBlock& block : report.blocks) {
        // Tested before spaced, so a hidden block leaves no blank line behind.
        if (!block.printed) continue;
        if (block.spaced) out += "\n";
        for (const std::string& line : blockLines(block)) out += line + "\n";
    }
    return out;
}

std::string reportJson(const Report& report) {
    std::vector<std::string> blocks, money;
    for (const ReportBlock& block : report.blocks) blocks.push_back(jsonBlock(block));
    for (std::int64_t marks : report.money) money.push_back(std::to_string(marks));
    return "{\"title\":" + jsonString(report.title) + ",\"blocks\":" + jsonArray(blocks) +
           ",\"money\":" + jsonArray(money) + ",\"pending\":" + std::to_string(report.pending) + "}";
}
