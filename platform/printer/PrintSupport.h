#pragma once

// Qt Print Support where the build has it, guarded as Qt's own examples guard printing; only
// the print module's sources include this.
#if defined(QT_PRINTSUPPORT_LIB)
#include <QtPrintSupport/qtprintsupportglobal.h>
#if QT_CONFIG(printer)
#define KVETOLIK_CAN_PRINT 1
#include <QPrinter>
#endif
#endif

#ifndef KVETOLIK_CAN_PRINT
#define KVETOLIK_CAN_PRINT 0
#endif
