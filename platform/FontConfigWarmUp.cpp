/*
 * Hands fontconfig's initialisation to a reader when constructed, for wait() to join later;
 * without KVETOLIK_FONTCONFIG the reader gets an empty function.
 */
#include "FontConfigWarmUp.h"

#if defined(KVETOLIK_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace platform {
namespace {

std::function<void()> readConfiguration() {
#if defined(KVETOLIK_FONTCONFIG)
    return [] { FcInit(); };
#else
    return {};
#endif
}

} // namespace

FontConfigWarmUp::FontConfigWarmUp() : reader_(readConfiguration()) {}

void FontConfigWarmUp::wait() {
    reader_.wait();
}

} // namespace platform
