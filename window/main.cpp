#include "data/Bootstrap.h"
#include "data/Paths.h"
#include "data/Text.h"
#include "platform/claim/FolderClaim.h"
#include "platform/startup/FontConfigWarmUp.h"
#include "platform/system/Application.h"
#include "platform/system/MessageBoxes.h"
#include "window/Kvetolik.h"
#include "window/StartAnswers.h"
#include "window/StartOptions.h"

#include <QApplication>
#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

// A window that starts big files may take seconds to answer.
constexpr std::chrono::seconds patienceWithRunningWindow{10};

} // namespace

int main(int argc, char* argv[]) {
    platform::Application::returnLargeBuffers();
    platform::Application::drawOverTheSocket();
    QCoreApplication::setApplicationName(QStringLiteral("kvetolik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KVETOLIK_VERSION));
    // What needs no window needs no screen either: it answers also where none is, as over ssh
    // or in a login script. Only a command line with the window system's own options
    // (-display, -style), which only the GUI application takes out, waits for it.
    const QStringList given = commandLine(argc, argv);
    const StartOptions asked = readStartOptions(given);
    if (asked.answer != StartOptions::Answer::run && !namesWindowSystemOption(given)) {
        return answerWithoutScreen(argc, argv, asked);
    }

    // Read while the application object connects to the window system and loads its plugins.
    platform::FontConfigWarmUp fontConfig;
    QApplication qtApplication(argc, argv);
    // Qt's font database lets go of the configuration when the application object ends, as it
    // does at once on a start that hands over to a running window: the read must be done by then.
    fontConfig.wait();
    // Task bars and tray hosts find the program's menu entry, and with it name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kvetolik"));
    platform::Application::installQtTranslations();
    platform::Application::installFontSubstitutes();
    const StartOptions options = readStartOptions(QCoreApplication::arguments());
    if (options.answer != StartOptions::Answer::run) {
        return answerInstead(options);
    }

    platform::Application& application = platform::Application::instance();
    application.setTitle(text::fromUtf8("Kvetolík v. 1.4w"));
    std::unique_ptr<platform::FolderClaim> claim;
    std::unique_ptr<TForm1> form;
    try {
        if (!options.folder.empty()) {
            enterDataFolder(options.folder);
        }
        // One window per data folder: a second one would save over the first one's changes.
        const std::filesystem::path data = hostPath(dataDirectoryPath);
        createFolder(data);
        claim = std::make_unique<platform::FolderClaim>(data);
        switch (claim->claim(patienceWithRunningWindow)) {
        case platform::FolderClaim::Outcome::claimed:
            break;
        case platform::FolderClaim::Outcome::handedOver:
            return 0;
        case platform::FolderClaim::Outcome::noAnswer:
            return reportNoAnswerFrom(data);
        }
        form = std::make_unique<TForm1>();
        // Answered, like any handler, once the start's sort of the file has ended.
        claim->onShowRequest = [&form] {
            platform::runReported([&form] { form->bringToFront(); });
        };
    } catch (const StartupError& error) {
        // Never run over a reminder file that could not be read: say why and end.
        platform::showMessage(error.what());
        return 1;
    }
    application.setMainForm(form.get());
    form->show();
    return qtApplication.exec();
}
