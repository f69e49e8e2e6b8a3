/*
 * Checks that content versions depend on the bytes alone, that a replacement writes streamed
 * pieces unchanged, and that a conditional read hands back bytes only when the file differs from
 * the expected version. Repeatable generated bytes are cut into views and fed both to the hash and
 * to the writer, then compared with the uncut string. The tests that touch files create their
 * TempWorkDir first, because the file functions are given relative names.
 */
#include "data/WholeFile.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t mebibyte = std::size_t(1) << 20;

// Bytes that differ from place to place, so that a piece put twice or left out changes them.
std::string bytesOfSize(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 7;
    for (char& byte : bytes) {
        // The unsigned product wraps, which is well defined, so every run gives the same bytes.
        // The byte is taken from bit 16 upwards because the low bits of such a generator repeat
        // soon: the lowest eight come round every 256 steps. The first byte is 108.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// The bytes cut into pieces of the given sizes, in turn, the last piece what is left.
std::vector<std::string_view> cut(std::string_view bytes, const std::vector<std::size_t>& sizes) {
    std::vector<std::string_view> pieces;
    // The sizes are used in a cycle, so the list must not be empty and must hold a size above
    // zero, or the loop would not end. Sizes 38 and 2 cut 200,000 bytes into 10,000 pieces. The
    // views point into the caller's bytes, which must outlive them.
    for (std::size_t turn = 0; !bytes.empty(); ++turn) {
        // Limits the last piece to what is left; remove_prefix must not be given more than the
        // view holds.
        const std::size_t size = std::min(bytes.size(), sizes[turn % sizes.size()]);
        pieces.push_back(bytes.substr(0, size));
        bytes.remove_prefix(size);
    }
    return pieces;
}

struct Cutting {
    const char* what;
    std::size_t size;
    std::vector<std::size_t> pieces;
};
// Around the chunks that the version hashes and the buffer that the writer fills.
const Cutting cuttings[] = {
    {"nothing", 0, {1}},
    {"one byte", 1, {1}},
    {"a line at a time", 200'000, {38, 2}},
    {"a chunk less one, whole", 65535, {65535}},
    {"a chunk and one, byte by byte across the chunk's end", 65537, {65530, 1, 1, 1, 1, 1, 1, 1}},
    {"pieces larger than a chunk", 300'001, {70'000, 3}},
    {"the writer's buffer to the byte", mebibyte, {mebibyte}},
    {"past the writer's buffer", 3 * mebibyte + 7, {mebibyte + 3, 5, 4096}},
    {"a piece larger than the writer's buffer", 2 * mebibyte + 1, {2 * mebibyte + 1}},
};

TEST(FileVersion, BytesInPiecesHaveTheVersionOfTheWholeAndAreWrittenAsTheyCame) {
    const TempWorkDir dir;
    for (const Cutting& c : cuttings) {
        SCOPED_TRACE(c.what);
        const std::string bytes = bytesOfSize(c.size);
        const std::vector<std::string_view> pieces = cut(bytes, c.pieces);

        VersionHash hash;
        for (const std::string_view piece : pieces) {
            hash.add(piece);
        }
        EXPECT_EQ(hash.version(), versionOf(bytes));

        // Each round leaves its own bytes in the file, so the old text is put back to match the
        // version that the replacement is told to expect.
        dir.write("DATA/PAMATAJ.ANO", "stare\r\n");
        const Replacement replacement = replaceWholeFileSeeing(
            "DATA/PAMATAJ.ANO",
            [&](ContentSink& sink) {
                for (const std::string_view piece : pieces) {
                    sink.put(piece);
                }
            },
            versionOf("stare\r\n"), [](const FileContent&) { return SinceRead::changed; });
        EXPECT_TRUE(replacement.replaced);
        EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), bytes);
        EXPECT_EQ(replacement.written.version(), versionOf(bytes));
    }
}

TEST(FileVersion, OneByteChangedAnywhereChangesTheVersion) {
    const std::string bytes = bytesOfSize(3 * 65536 + 11);
    // The first byte, both sides of the first 65536-byte boundary, a place inside the third block
    // and the last byte of the 11-byte tail.
    for (const std::size_t at : {std::size_t(0), std::size_t(65535), std::size_t(65536),
                                 std::size_t(2 * 65536 + 5), bytes.size() - 1}) {
        std::string changed = bytes;
        // Flipping one bit changes the byte whatever it was, which a fixed new value could not
        // promise.
        changed[at] = static_cast<char>(changed[at] ^ 1);
        EXPECT_NE(versionOf(changed), versionOf(bytes)) << at;
    }
    // Nothing at all is a version of its own too.
    EXPECT_NE(versionOf(""), FileVersion{});
    // Both texts repeat one letter, so only the length can tell them apart.
    EXPECT_NE(versionOf(std::string(65536, 'a')), versionOf(std::string(65537, 'a')));
}

// A look that finds the file as expected keeps none of its bytes; any other file is read whole.
TEST(FileVersion, ALookReadsTheFileOnlyWhenItIsNotTheExpectedOne) {
    const TempWorkDir dir;
    const std::string expected = bytesOfSize(mebibyte + 9);
    std::string sameSize = expected;
    sameSize[mebibyte + 3] = 'x';
    struct Case {
        const char* what;
        std::function<void()> make;
        bool expected;
        // No value means that no bytes are handed back, while an emptied file must give an empty
        // string.
        std::optional<std::string> bytes;
        std::error_code error;
    };
    // The order matters, as the cases share one folder: the file must be removed before a
    // directory can be created under its name.
    const Case cases[] = {
        {"the expected bytes", [&] { dir.write("DATA/PAMATAJ.ANO", expected); }, true, {}, {}},
        {"changed in place, the size kept",
         [&] { dir.write("DATA/PAMATAJ.ANO", sameSize); },
         false,
         sameSize,
         {}},
        {"a line added",
         [&] { dir.write("DATA/PAMATAJ.ANO", expected + "x\r\n"); },
         false,
         expected + "x\r\n",
         {}},
        {"emptied", [&] { dir.write("DATA/PAMATAJ.ANO", ""); }, false, "", {}},
        {"gone",
         [&] { std::filesystem::remove(dir.path() / "DATA/PAMATAJ.ANO"); },
         false,
         {},
         std::make_error_code(std::errc::no_such_file_or_directory)},
        {"a folder in its place",
         [&] { std::filesystem::create_directory(dir.path() / "DATA/PAMATAJ.ANO"); },
         false,
         {},
         std::make_error_code(std::errc::is_a_directory)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        for (const FileLook& look :
             {readWholeFileUnless("DATA/PAMATAJ.ANO", versionOf(expected)),
              readSettledFileUnless("DATA/PAMATAJ.ANO", versionOf(expected))}) {
            EXPECT_EQ(look.expected, c.expected);
            EXPECT_EQ(look.content.bytes, c.bytes);
            // Equality of error codes covers the category as well as the number, so the look must
            // report the generic category that make_error_code gives.
            EXPECT_EQ(look.content.error, c.error);
        }
    }
}

} // namespace
