/*
 * Reads a PDF by running poppler's command-line tools through the shell and parsing what they
 * print. The title and page count come from one tool's field list by regular expression; the text
 * comes from the other as words with positions, which are grouped by page, sorted and joined into
 * lines. A failing command ends the reading with an exception, so no half-filled document is
 * returned.
 */
#include "tests/support/PdfText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <stdexcept>

namespace {

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the quoting, adds an escaped quote and opens it again. Thus it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    // pclose waits for the command and gives its exit status, so a failure shows only here, after
    // all output is read.
    if (pclose(pipe) != 0) {
        throw std::runtime_error("failed: " + command);
    }
    return output;
}

std::string unescaped(std::string text) {
    // The ampersand comes last, so that "&amp;lt;" ends as "&lt;" and is not decoded a second time
    // to "<".
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; ++at) {
            text.replace(at, std::string(entity).size(), character);
        }
    }
    return text;
}

struct Word {
    double xMin;
    double yMin;
    std::string text;
};

} // namespace

PdfDocument readPdf(const std::filesystem::path& pdf) {
    PdfDocument document;
    const std::string info = run("pdfinfo -enc UTF-8 " + shellQuoted(pdf.string()) + " 2>&1");
    std::smatch match;
    // The field name must start a line, so the same word inside another field's value does not
    // match. Without a match the title stays empty.
    if (std::regex_search(info, match, std::regex("(^|\n)Title: *([^\n]*)"))) {
        document.title = match[2];
    }
    if (std::regex_search(info, match, std::regex("(^|\n)Pages: *([0-9]+)"))) {
        document.pages = std::stoi(match[2]);
    }

    // Word by word with their boxes; words on one baseline make a line, whatever order the
    // tool finds them in.
    const std::string boxes = run("pdftotext -enc UTF-8 -bbox " + shellQuoted(pdf.string()) + " -");
    const std::regex pageOrWord(
        "<page [^>]*>|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    std::vector<std::vector<Word>> pages;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), pageOrWord);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Only a word fills the first group; a page tag leaves it unmatched and opens a new, empty
        // page.
        if (!m[1].matched) {
            pages.emplace_back();
        } else if (!pages.empty()) {
            pages.back().push_back({std::stod(m[1]), std::stod(m[2]), unescaped(m[3])});
        }
    }
    for (std::size_t page = 0; page < pages.size(); ++page) {
        std::vector<Word>& words = pages[page];
        std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
            if (std::abs(a.yMin - b.yMin) > 1.0) {
                return a.yMin < b.yMin;
            }
            return a.xMin < b.xMin;
        });
        for (std::size_t i = 0; i < words.size(); ++i) {
            // The same tolerance of one point as in the sort, measured from the previous word:
            // tops at 100.0 and 100.8 share a line, and one at 102.0 starts the next.
            if (i == 0 || std::abs(words[i].yMin - words[i - 1].yMin) > 1.0) {
                document.lines.push_back(
                    {static_cast<int>(page) + 1, words[i].xMin, words[i].text});
            } else {
                document.lines.back().text += " " + words[i].text;
            }
        }
    }
    return document;
}

// Blanks at either end are dropped as well, so "  a  b " gives "a b". Tabs and line breaks are
// kept.
std::string singleBlanks(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == ' ' && (result.empty() || result.back() == ' ')) {
            continue;
        }
        result += c;
    }
    while (!result.empty() && result.back() == ' ') {
        result.pop_back();
    }
    return result;
}
