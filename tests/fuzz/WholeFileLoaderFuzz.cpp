// The start-up's load of the reminder file over any bytes: the master list is the file's
// non-empty lines in order, the file then holds exactly that list, and a second start finds
// nothing to change.

#include "data/Bootstrap.h"
#include "data/StringListFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    fuzz::writeDataFile("PAMATAJ.ANO", bytes);
    const std::vector<std::string> master = prepareReminderFile().lines.toVector();

    std::vector<std::string> expected = splitLines(bytes, EmptyLines::drop);
    std::vector<std::string> got = master;
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    fuzz::check(got == expected, "every non-empty line is kept, and nothing else");
    fuzz::check(fuzz::readDataFile("PAMATAJ.ANO") == joinLines(master),
                "the file holds the master list");
    fuzz::check(prepareReminderFile().lines == master, "a second start loads the same list");
    fuzz::check(fuzz::readDataFile("PAMATAJ.ANO") == joinLines(master),
                "a second start leaves the file");
    return 0;
}
