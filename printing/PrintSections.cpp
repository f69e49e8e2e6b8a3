#include "window/Kvetolik.h"

#include "data/PageCount.h"
#include "data/Text.h"
#include "platform/printer/PrintDialogs.h"
#include "platform/printer/Printer.h"

#include <string>

namespace {

// The lines of a list, under their heading, stand this far in.
constexpr int listLineIndentPoints = 10;
constexpr int printFontPoints = 10;

} // namespace

void TForm1::PrintSections(const std::vector<PrintSection>& sections) {
    // The date line, then each heading with its list's lines as the list shows them.
    RichEdit1->clearLines();
    RichEdit1->setScrollBars(true);
    RichEdit1->setFirstLineIndent(0);
    RichEdit1->addLine(Panel2->caption());
    for (const PrintSection& section : sections) {
        RichEdit1->setFirstLineIndent(0);
        RichEdit1->addLine(text::fromUtf8(section.headingUtf8));
        RichEdit1->setFirstLineIndent(listLineIndentPoints);
        RichEdit1->addLines(section.list->lines().toVector());
    }

    // The page count and the preview over the lists.
    Label14->setCaption(std::to_string(a4PageCount(RichEdit1->lineCount())));
    Panel15->show();
    RichEdit1->show();

    // A failed print must not leave the lists covered: the preview goes away before
    // the general error report tells what failed.
    const auto hidePreview = [this] {
        RichEdit1->hide();
        Panel15->hide();
    };
    try {
        if (PrintDialog1->execute()) {
            RichEdit1->setFontPoints(printFontPoints);
            printer->print(*RichEdit1, Panel2->caption());
        }
    } catch (...) {
        hidePreview();
        throw;
    }
    hidePreview();
}
