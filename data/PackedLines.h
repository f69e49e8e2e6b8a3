#pragma once

// Many short byte strings in one buffer. A master list of a million reminder lines then costs
// two allocations instead of a million, and a third of the memory.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class PackedLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const PackedLines* lines, std::size_t index)
            : lines_(lines), index_(index) {}
        std::string_view operator*() const { return (*lines_)[index_]; }
        std::string_view operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() { return *this += 1; }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) {
            const_iterator was = *this;
            --*this;
            return was;
        }
        const_iterator& operator+=(difference_type n) {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator at, difference_type n) { return at += n; }
        friend const_iterator operator+(difference_type n, const_iterator at) { return at += n; }
        friend const_iterator operator-(const_iterator at, difference_type n) { return at -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.index_ <=> b.index_;
        }

    private:
        const PackedLines* lines_ = nullptr;
        std::size_t index_ = 0;
    };

    using iterator = const_iterator;
    using value_type = std::string_view;

    PackedLines() = default;
    // The strings laid one after another in bytes, string i ending where ends[i] says (ascending,
    // the last at most bytes.size()); bytes past the last end are dropped, the buffer is kept.
    PackedLines(std::string bytes, std::vector<std::size_t> ends);
    explicit PackedLines(const std::vector<std::string>& lines);

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // The bytes of all strings together.
    std::size_t byteCount() const { return bytes_.size(); }

    std::string_view operator[](std::size_t index) const {
        const std::size_t start = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(bytes_).substr(start, ends_[index] - start);
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void reserve(std::size_t count, std::size_t bytes);
    void clear();
    void push_back(std::string_view line);
    // The strings after index move up by one; costs a pass over the bytes behind it.
    void insert(std::size_t index, std::string_view line);
    void erase(std::size_t index);
    void replace(std::size_t index, std::string_view line);
    void append(const PackedLines& other);
    // The strings from to to (not included) of other, at the end, in one copy of their bytes.
    void append(const PackedLines& other, std::size_t from, std::size_t to);

    // The strings in the order of order, which names each index once.
    PackedLines permuted(const std::vector<std::size_t>& order) const;
    std::vector<std::string> toVector() const;

    friend bool operator==(const PackedLines& a, const PackedLines& b) {
        return a.ends_ == b.ends_ && a.bytes_ == b.bytes_;
    }
    friend bool operator==(const PackedLines& a, const std::vector<std::string>& b);

private:
    std::string bytes_;
    // Where each string ends in bytes_; it starts where the one before it ends.
    std::vector<std::size_t> ends_;
};
