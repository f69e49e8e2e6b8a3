#include "FontConfigWarmUp.h"

#if defined(KVETOLIK_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

FontConfigWarmUp::FontConfigWarmUp() {
#if defined(KVETOLIK_FONTCONFIG)
    reader_ = std::thread([] { FcInit(); });
#endif
}

FontConfigWarmUp::~FontConfigWarmUp() {
    wait();
}

void FontConfigWarmUp::wait() {
    if (reader_.joinable()) {
        reader_.join();
    }
}

} // namespace platform
