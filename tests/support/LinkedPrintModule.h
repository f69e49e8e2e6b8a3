#pragma once

#include "platform/printer/PrintBackEnd.h"
#include "platform/printer/PrintModule.h"
#include "tests/support/StandIn.h"

#include <QStringList>

#include <utility>

// The print back end linked into the test, in place of the module that the program loads from
// beside its own executable.
class LinkedPrintModule final : public StandIn<platform::PrintModule> {
public:
    platform::PrintBackEnd& backEnd() override {
#if defined(KVETOLIK_LINKED_PRINTING)
        if (platform::PrintBackEnd* backEnd = platform::qtPrintBackEnd()) {
            return *backEnd;
        }
#endif
        // No back end to link: the answer of a program that has no module to load.
        return platform::PrintModuleFile(QStringList()).backEnd();
    }
};

// The print module loaded from the files the test names, as the program loads it from its fixed
// places.
class PrintModuleAt final : public StandIn<platform::PrintModule> {
public:
    explicit PrintModuleAt(QStringList files) : module_(std::move(files)) {}
    platform::PrintBackEnd& backEnd() override { return module_.backEnd(); }

private:
    platform::PrintModuleFile module_;
};
