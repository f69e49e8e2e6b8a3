/*
 * Checks the Windows-1250 conversions in both directions. The first test compares all 256 bytes
 * with ICU's converter, which icuDecode asks one byte at a time. The later tests need no outside
 * table: they send every byte through Unicode, UTF-16 and UTF-8 and back, ask which characters
 * have a byte at all, and pin down what becomes of text that does not fit.
 */
#include "data/Text.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <memory>

namespace {

// ICU's own Windows-1250 table is an independent witness for every byte the code page defines.
char32_t icuDecode(unsigned char byte) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open("windows-1250", &status),
                                                                 &ucnv_close);
    EXPECT_TRUE(U_SUCCESS(status));
    UChar out[4] = {};
    const char in = static_cast<char>(byte);
    // ICU's default callback would put a substitute character in place of an unassigned byte and
    // report success. Stopping instead leaves a failure status, which becomes 0xFFFF below.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    const int32_t length = ucnv_toUChars(converter.get(), out, 4, &in, 1, &status);
    if (U_FAILURE(status) || length != 1) {
        return 0xFFFF; // undefined in the code page
    }
    return out[0];
}

TEST(Text, DefinedBytesAgreeWithIcuAndUndefinedOnesKeepTheirNumber) {
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t icu = icuDecode(static_cast<unsigned char>(byte));
        const char32_t ours = text::toUnicode(static_cast<unsigned char>(byte));
        // Byte 0x1A itself decodes to 0x1A and takes this branch too, where the expected number is
        // the same.
        if (icu == 0xFFFF || icu == 0x1A) {
            EXPECT_EQ(ours, static_cast<char32_t>(byte)) << "byte " << byte;
        } else {
            EXPECT_EQ(ours, icu) << "byte " << byte;
        }
    }
    for (const int undefined : {0x81, 0x83, 0x88, 0x90, 0x98}) {
        EXPECT_EQ(text::toUnicode(static_cast<unsigned char>(undefined)),
                  static_cast<char32_t>(undefined));
    }
}

TEST(Text, EveryByteSurvivesTheRoundTripThroughUnicode) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
        const auto back = text::toWindows1250(text::toUnicode(static_cast<unsigned char>(byte)));
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(*back, byte);
    }
    // The string begins with a zero byte, so both conversions must go by length and not stop at a
    // terminator.
    EXPECT_EQ(text::fromUtf16(text::toUtf16(all)), all);
    EXPECT_EQ(text::fromUtf8(text::toUtf8(all)), all);
}

TEST(Text, TellsWhichCharactersTheCodePageHolds) {
    struct Case {
        char32_t character;
        bool held;
    };
    // U+0081 is held because the undefined byte 0x81 keeps its number, but U+0080 is not, since
    // byte 0x80 is the euro sign.
    const Case cases[] = {
        {U'a', true},  {U'ľ', true},           {U'Ť', true},       {U'ô', true},
        {U'€', true},  {U'\u0081', true},      {U'ø', false},      {U'ñ', false},
        {U'я', false}, {U'\U0001F600', false}, {U'\u0080', false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::hasWindows1250Form(c.character), c.held)
            << std::hex << static_cast<int>(c.character);
    }
}

TEST(Text, SlovakTextsConvertToSingleBytes) {
    EXPECT_EQ(text::fromUtf8("Nedeľa"), std::string("Nede\xBE"
                                                    "a"));
    EXPECT_EQ(text::fromUtf8("Štvrtok"), std::string("\x8Atvrtok"));
    EXPECT_EQ(text::fromUtf8("Žiadny záznam."), std::string("\x8Eiadny z\xE1znam."));
    EXPECT_EQ(text::toUtf8(std::string("\xE8\xED\x9D")), "číť");
    // What the code page cannot hold, and broken UTF-8, become '?'.
    EXPECT_EQ(text::fromUtf8("ø\xC3"), "??");
    // Here one character without a byte voids the whole result; nothing is replaced by '?'.
    EXPECT_EQ(text::fromUtf16(u"Zubár ø"), std::nullopt);
}

} // namespace
