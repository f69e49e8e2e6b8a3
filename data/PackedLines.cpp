#include "data/PackedLines.h"

#include <algorithm>
#include <stdexcept>

PackedLines::PackedLines(std::string bytes, std::vector<std::size_t> ends)
    : bytes_(std::move(bytes)), ends_(std::move(ends)) {
    if (!std::is_sorted(ends_.begin(), ends_.end()) ||
        (!ends_.empty() && ends_.back() > bytes_.size())) {
        throw std::invalid_argument("PackedLines: the ends do not fit the bytes");
    }
    // With no bytes past the last end, push_back and append can take bytes_.size() as the start of
    // the next string.
    bytes_.resize(ends_.empty() ? 0 : ends_.back());
}

void PackedLines::reserve(std::size_t count, std::size_t bytes) {
    ends_.reserve(count);
    bytes_.reserve(bytes);
}

void PackedLines::clear() {
    ends_.clear();
    bytes_.clear();
}

PackedLines::PackedLines(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) {
        bytes += line.size();
    }
    reserve(lines.size(), bytes);
    for (const std::string& line : lines) {
        push_back(line);
    }
}

void PackedLines::push_back(std::string_view line) {
    bytes_.append(line);
    ends_.push_back(bytes_.size());
}

void PackedLines::insert(std::size_t index, std::string_view line) {
    if (index > size()) {
        throw std::out_of_range("PackedLines::insert");
    }
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    bytes_.insert(start, line);
    // The new end begins as the string's start, so the loop raises it along with the later ones:
    // "xy" inserted at 1 into ends 3, 5 gives 3, 3, 5 and then 3, 5, 7.
    ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(index), start);
    for (std::size_t i = index; i < ends_.size(); ++i) {
        ends_[i] += line.size();
    }
}

void PackedLines::erase(std::size_t index) {
    if (index >= size()) {
        throw std::out_of_range("PackedLines::erase");
    }
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    const std::size_t length = ends_[index] - start;
    bytes_.erase(start, length);
    ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < ends_.size(); ++i) {
        ends_[i] -= length;
    }
}

void PackedLines::replace(std::size_t index, std::string_view line) {
    if (index >= size()) {
        throw std::out_of_range("PackedLines::replace");
    }
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    const std::size_t length = ends_[index] - start;
    bytes_.replace(start, length, line);
    for (std::size_t i = index; i < ends_.size(); ++i) {
        // The old length comes off first; an end from index on is at least that large, so the
        // unsigned value does not wrap.
        ends_[i] = ends_[i] - length + line.size();
    }
}

void PackedLines::append(const PackedLines& other) {
    // Taken before the bytes grow: ends 2, 5 appended behind 10 bytes become 12, 15.
    const std::size_t offset = bytes_.size();
    bytes_ += other.bytes_;
    ends_.reserve(ends_.size() + other.ends_.size());
    for (const std::size_t end : other.ends_) {
        ends_.push_back(offset + end);
    }
}

void PackedLines::append(const PackedLines& other, std::size_t from, std::size_t to) {
    if (from > to || to > other.size()) {
        throw std::out_of_range("PackedLines::append");
    }
    if (from == to) {
        return;
    }
    const std::size_t start = from == 0 ? 0 : other.ends_[from - 1];
    const std::size_t offset = bytes_.size();
    bytes_.append(other.bytes_, start, other.ends_[to - 1] - start);
    ends_.reserve(ends_.size() + (to - from));
    for (std::size_t index = from; index < to; ++index) {
        ends_.push_back(offset + (other.ends_[index] - start));
    }
}

PackedLines PackedLines::permuted(const std::vector<std::size_t>& order) const {
    PackedLines result;
    result.reserve(order.size(), bytes_.size());
    for (const std::size_t index : order) {
        result.push_back((*this)[index]);
    }
    return result;
}

std::vector<std::string> PackedLines::toVector() const {
    return std::vector<std::string>(begin(), end());
}

bool operator==(const PackedLines& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](std::string_view x, const std::string& y) { return x == y; });
}
