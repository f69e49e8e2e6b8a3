// The settings reader over any file: the state is the one its first line gives, and reading
// never writes the file.

#include "data/Settings.h"
#include "data/StringListFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    fuzz::writeDataFile("NASTAV.ANO", bytes);
    const std::optional<SettingsState> state = readSettingsAtStartup();
    fuzz::check(state.has_value(), "an existing file is read");
    const std::vector<std::string> lines = splitLines(bytes);
    fuzz::check(*state == settingsForFirstLine(lines.empty() ? std::string() : lines.front()),
                "the state of the first line");
    fuzz::check(state->stayOnTop == state->checkBox1, "the window style follows CheckBox1");
    fuzz::check(fuzz::readDataFile("NASTAV.ANO") == bytes, "reading leaves the file");
    return 0;
}
