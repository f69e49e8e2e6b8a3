// "Všetko" over a large reminder file: the preview filled list by list as PrintSections fills
// it, and the printer laying those lines out into a PDF file, on Qt's offscreen platform.

#include "bench/BenchApplication.h"
#include "bench/ReminderFiles.h"
#include "platform/controls/RichEdit.h"
#include "platform/printer/Printer.h"
#include "tests/support/LinkedPrintModule.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void fill(platform::RichEdit& box, const std::vector<std::string>& lines) {
    box.clearLines();
    box.setFirstLineIndent(0);
    box.addLine("30.04.2004");
    box.addLine("V\x9A"
                "etko");
    box.setFirstLineIndent(10);
    box.addLines(lines);
}

void FillPreview(benchmark::State& state) {
    startApplication();
    const std::vector<std::string> lines = randomReminders(static_cast<int>(state.range(0)));
    platform::RichEdit box;
    for (auto _ : state) {
        fill(box, lines);
        benchmark::DoNotOptimize(box.lineCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FillPreview)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void PrintPreviewToPdf(benchmark::State& state) {
    startApplication();
    const std::vector<std::string> lines = randomReminders(static_cast<int>(state.range(0)));
    platform::RichEdit box;
    fill(box, lines);
    box.setFontPoints(10);
    QTemporaryDir folder;
    // The back end linked in: the bench is not where the program looks for its print module.
    LinkedPrintModule module;
    platform::Printer printer;
    printer.setPrinterName("");
    printer.setOutputFile(folder.filePath("all.pdf").toStdString());
    for (auto _ : state) {
        printer.print(box, "30.04.2004");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PrintPreviewToPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
