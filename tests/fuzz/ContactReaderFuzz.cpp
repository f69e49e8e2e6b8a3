// The contacts reader over any bytes: it never fails, and what it takes and refuses passes the
// checks of every import.

#include "exchange/ContactReader.h"
#include "exchange/ContentLines.h"
#include "tests/fuzz/ExchangeChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const exchange::ContentLines lines{std::string(fuzz::bytesOf(data, size))};
    fuzz::checkEntries(exchange::readContacts(lines));
    return 0;
}
