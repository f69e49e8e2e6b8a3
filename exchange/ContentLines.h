#pragma once

// The lines of a calendar or contacts file as other programs write them: with CR LF, LF or CR
// alone at their ends, a byte-order mark or not, in UTF-8 or (with its mark) UTF-16, and long
// lines folded onto the next ones, which begin with a blank or a tab.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

class ContentLines {
public:
    // Takes the file's bytes; UTF-16 is turned into UTF-8, a UTF-8 mark dropped.
    explicit ContentLines(std::string bytes);

    // The physical lines, without their line ends.
    std::size_t size() const { return lines_.size(); }
    std::string_view operator[](std::size_t index) const { return lines_[index]; }

    // Whether line index folds onto the one before it.
    bool continues(std::size_t index) const;
    // The first line after the content line that starts at index.
    std::size_t endOfContentLine(std::size_t index) const;

    // The lines from begin to end joined again with LF, as one text.
    std::string text(std::size_t begin, std::size_t end) const;

private:
    std::string bytes_;
    std::vector<std::string_view> lines_;
};

// "BEGIN:VEVENT" or "end:vevent" (any case, blanks around the value): "VEVENT"; empty otherwise.
std::string beginOf(std::string_view line);
std::string endOf(std::string_view line);

// The property's name, in upper case, without a group ("item1.EMAIL" gives "EMAIL").
std::string propertyName(std::string_view line);

} // namespace exchange
