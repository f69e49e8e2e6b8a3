#include "data/Collation.h"

#include "data/SideWork.h"
#include "data/Text.h"

#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <atomic>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <exception>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <thread>

namespace {

icu::Collator& slovakCollator() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(
            icu::Collator::createInstance(icu::Locale("sk"), status));
        // Secondary strength tells á from a but not A from a; non-ignorable blanks and punctuation
        // keep "  5" before " 15".
        if (made) {
            made->setStrength(icu::Collator::SECONDARY);
            made->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, status);
        }
        if (!made || U_FAILURE(status)) {
            throw std::runtime_error(std::string("the Slovak collation is not available: ") +
                                     u_errorName(status));
        }
        return made;
    }();
    return *collator;
}

icu::UnicodeString unicode(std::string_view windows1250) {
    const std::u16string utf16 = text::toUtf16(windows1250);
    return icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size()));
}

// Every line the start checks is converted: a table at hand costs a load a byte, where a call
// into the text module for each byte cost more than the comparison itself.
const std::array<char16_t, 256>& utf16OfByte() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> made{};
        for (std::size_t byte = 0; byte < made.size(); ++byte) {
            made[byte] = static_cast<char16_t>(text::toUnicode(static_cast<unsigned char>(byte)));
        }
        return made;
    }();
    return table;
}

void toUtf16(std::string_view line, std::u16string& into) {
    const std::array<char16_t, 256>& table = utf16OfByte();
    into.resize(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        into[i] = table[static_cast<unsigned char>(line[i])];
    }
}

// Makes keys with one collator and buffers it reuses, so a key costs no allocation of its own.
class KeyMaker {
public:
    explicit KeyMaker(const icu::Collator& collator) : collator_(collator) {}

    // The key without the zero byte that ends every key (no other byte of it is zero).
    std::string_view keyOf(std::string_view line) {
        toUtf16(line, utf16_);
        const auto length16 = static_cast<int32_t>(utf16_.size());
        if (key_.size() < 64 + 4 * line.size()) {
            key_.resize(64 + 4 * line.size());
        }
        int32_t length = collator_.getSortKey(utf16_.data(), length16, key_.data(),
                                              static_cast<int32_t>(key_.size()));
        if (length > static_cast<int32_t>(key_.size())) {
            key_.resize(static_cast<std::size_t>(length));
            length = collator_.getSortKey(utf16_.data(), length16, key_.data(), length);
        }
        return {reinterpret_cast<const char*>(key_.data()),
                length > 0 ? static_cast<std::size_t>(length - 1) : 0};
    }

private:
    const icu::Collator& collator_;
    std::u16string utf16_;
    std::vector<uint8_t> key_;
};

void appendKeys(const icu::Collator& collator, const PackedLines& lines, std::size_t from,
                std::size_t to, PackedLines& keys) {
    KeyMaker maker(collator);
    // Keys run a little longer than their lines; one growth at most for most lists.
    std::size_t bytes = 0;
    for (std::size_t i = from; i < to; ++i) {
        bytes += lines[i].size();
    }
    keys.reserve(to - from, bytes + bytes / 4 + 8 * (to - from));
    for (std::size_t i = from; i < to; ++i) {
        keys.push_back(maker.keyOf(lines[i]));
    }
}

// Whether each line of [from, to) sorts after or equal to the line before it (the first line of
// a share is compared with the last line of the share before). Gives up as soon as another
// share has found a pair out of order.
bool neighboursInOrder(const icu::Collator& collator, const PackedLines& lines, std::size_t from,
                       std::size_t to, const std::atomic<bool>& outOfOrder) {
    std::u16string before;
    std::u16string after;
    std::size_t i = std::max<std::size_t>(from, 1);
    if (i >= to) {
        return true;
    }
    toUtf16(lines[i - 1], before);
    for (; i < to; ++i) {
        if ((i & 1023) == 0 && outOfOrder.load(std::memory_order_relaxed)) {
            return false;
        }
        toUtf16(lines[i], after);
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result =
            collator.compare(before.data(), static_cast<int32_t>(before.size()), after.data(),
                             static_cast<int32_t>(after.size()), status);
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("collation failed: ") + u_errorName(status));
        }
        if (result == UCOL_GREATER) {
            return false;
        }
        before.swap(after);
    }
    return true;
}

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Below this many lines per thread, starting a thread costs more than it saves.
constexpr std::size_t linesPerThread = 2500;
constexpr unsigned maximumThreads = 8;

std::size_t threadsFor(std::size_t lines) {
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    return std::min<std::size_t>({hardware, maximumThreads, lines / linesPerThread + 1});
}

// Runs work(collator, share, from, to) for threads shares of count items, each share on a thread
// of its own with a clone of the collator (nothing of one collator is shared between threads);
// the first failure of a share is thrown here once every share has ended.
template <class Work>
void shareOut(const icu::Collator& collator, std::size_t count, std::size_t threads, Work work) {
    std::vector<std::unique_ptr<icu::Collator>> clones;
    for (std::size_t t = 0; t < threads; ++t) {
        clones.emplace_back(collator.clone());
        if (!clones.back()) {
            throw std::bad_alloc();
        }
    }
    // A share that gets no thread of its own runs when it is waited for.
    std::vector<std::unique_ptr<SideWork>> workers;
    workers.reserve(threads);
    const std::size_t share = (count + threads - 1) / threads;
    for (std::size_t t = 0; t < threads; ++t) {
        const std::size_t from = std::min(count, t * share);
        const std::size_t to = std::min(count, from + share);
        workers.push_back(
            std::make_unique<SideWork>([&, t, from, to] { work(*clones[t], t, from, to); }));
    }
    std::exception_ptr failure;
    for (const std::unique_ptr<SideWork>& worker : workers) {
        try {
            worker->wait();
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace

int compareLines(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = slovakCollator().compare(unicode(a), unicode(b), status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("collation failed: ") + u_errorName(status));
    }
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

std::string sortKey(std::string_view line) {
    KeyMaker maker(slovakCollator());
    return std::string(maker.keyOf(line));
}

PackedLines sortKeys(const PackedLines& lines) {
    const icu::Collator& collator = slovakCollator();
    const std::size_t threads = threadsFor(lines.size());
    PackedLines keys;
    if (threads <= 1) {
        appendKeys(collator, lines, 0, lines.size(), keys);
        return keys;
    }
    std::vector<PackedLines> parts(threads);
    shareOut(collator, lines.size(), threads,
             [&](const icu::Collator& clone, std::size_t t, std::size_t from, std::size_t to) {
                 appendKeys(clone, lines, from, to, parts[t]);
             });
    std::size_t bytes = 0;
    for (const PackedLines& part : parts) {
        bytes += part.byteCount();
    }
    keys.reserve(lines.size(), bytes);
    for (PackedLines& part : parts) {
        keys.append(part);
        part = PackedLines();
        // The threads' parts lie in the allocator's arenas of those threads, which keep freed
        // memory for them: handing it back keeps the keys from being held twice.
        releaseFreedMemory();
    }
    return keys;
}

bool linesInOrder(const PackedLines& lines) {
    const icu::Collator& collator = slovakCollator();
    const std::size_t threads = threadsFor(lines.size());
    std::atomic<bool> outOfOrder = false;
    if (threads <= 1) {
        return neighboursInOrder(collator, lines, 0, lines.size(), outOfOrder);
    }
    shareOut(collator, lines.size(), threads,
             [&](const icu::Collator& clone, std::size_t, std::size_t from, std::size_t to) {
                 if (!neighboursInOrder(clone, lines, from, to, outOfOrder)) {
                     outOfOrder = true;
                 }
             });
    return !outOfOrder;
}

bool keysInOrder(const PackedLines& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i] < keys[i - 1]) {
            return false;
        }
    }
    return true;
}

std::vector<std::size_t> stableOrder(const PackedLines& keys) {
    if (keysInOrder(keys)) {
        return {};
    }
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

SortedLines sortedLines(PackedLines lines) {
    // The program writes its file in order, so a start usually needs no key at all.
    if (linesInOrder(lines)) {
        return {std::move(lines)};
    }
    const std::vector<std::size_t> order = stableOrder(sortKeys(lines));
    if (order.empty()) {
        return {std::move(lines)};
    }
    return {lines.permuted(order), true};
}

void sortLines(std::vector<std::string>& lines) {
    PackedLines packed;
    for (const std::string& line : lines) {
        packed.push_back(line);
    }
    const std::vector<std::size_t> order = stableOrder(sortKeys(packed));
    if (order.empty()) {
        return;
    }
    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    for (const std::size_t index : order) {
        sorted.push_back(std::move(lines[index]));
    }
    lines = std::move(sorted);
}
