#include "platform/printer/PrintBackEnd.h"

#include <QtGlobal>

// The one symbol the module shows the program; everything else in it stays hidden.
extern "C" Q_DECL_EXPORT platform::PrintBackEnd* kvetolik_print_back_end(int version) {
    return version == platform::printBackEndVersion ? platform::qtPrintBackEnd() : nullptr;
}
