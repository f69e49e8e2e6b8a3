#include "exchange/Transliteration.h"

#include "data/Text.h"

#include <gtest/gtest.h>

namespace {

using exchange::reminderTextOf;
using exchange::windows1250Of;

TEST(Transliteration, KeepsTheLettersOfTheCodePageAndSpellsTheOthersInThem) {
    struct Case {
        const char* utf8;
        const char* expected; // UTF-8 of the Windows-1250 result
    };
    const Case cases[] = {
        {"Zubár v Žiline, Ďurko a Ľubica", "Zubár v Žiline, Ďurko a Ľubica"},
        {"Paweł Łódź", "Paweł Łódź"},             // Polish letters the code page has
        {"Straße, Jürgen", "Straße, Jürgen"},     // so has ß
        {"STRAẞE", "STRASSE"},                    // the capital one it lacks
        {"Ñandú Ærø Œuvre", "Nandú AEro OEuvre"}, // spelt, keeping ú
        {"Иван Петров", "Ivan Petrov"},
        {"e\xCC\x81 a n\xCC\x83", "é a n"}, // combining accents: composed, or the letter alone
        {"€ 20 – „dnes“", "€ 20 – „dnes“"},
        {"🎉 Oslava", "Oslava"},
        {"Oslava 🎂", "Oslava"},
        {"Ján 🎂 Novák", "Ján Novák"},
        {"Rodina 👨‍👩‍👧 spolu", "Rodina spolu"}, // joined emoji and their joiners
        {"riadok\r\nďalší\rtretí\ttab", "riadok ďalší tretí tab"},
        {"a\x01"
         "b\x7F"
         "c",
         "abc"},
        {"\xC2\x81"
         "x",
         "x"}, // a C1 control, which the code page keeps only for files
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::toUtf8(windows1250Of(c.utf8)), c.expected) << c.utf8;
    }
}

TEST(Transliteration, NeverStoresAQuestionMarkForALetter) {
    for (const char* utf8 : {"北京", "Ελένη", "שלום", "Nguyễn", "ǅ", "日本語のテキスト"}) {
        const std::string result = windows1250Of(utf8);
        EXPECT_EQ(result.find('?'), std::string::npos) << utf8;
        EXPECT_FALSE(result.empty()) << utf8;
        for (const char c : result) {
            EXPECT_TRUE(text::toWindows1250(text::toUnicode(static_cast<unsigned char>(c))))
                << utf8;
        }
    }
    EXPECT_EQ(text::toUtf8(windows1250Of("Nguyễn")), "Nguyen");
}

TEST(Transliteration, AReminderTextIsCutToFiftyFiveLetters) {
    const std::string sixty(30, 'a');
    const std::string longer = sixty + "čččččččččččččččččččččččččččččč"; // 60 letters
    const std::string cut = reminderTextOf(longer);
    EXPECT_EQ(cut.size(), 55u);
    EXPECT_EQ(text::toUtf8(cut), sixty + "ččččččččččččččččččččččččč");
    EXPECT_EQ(reminderTextOf("Mama"), "Mama");
}

} // namespace
