#include "Application.h"
#include "Bootstrap.h"
#include "ErrorReport.h"
#include "FolderClaim.h"
#include "FontConfigWarmUp.h"
#include "Kvetolik.h"
#include "Paths.h"
#include "StartOptions.h"
#include "Text.h"
#include "WholeFile.h"

#include <QApplication>
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// What the program says instead of starting, with its exit code; nothing when it starts.
std::optional<int> answerInstead(const StartOptions& options) {
    switch (options.answer) {
    case StartOptions::Answer::help:
    case StartOptions::Answer::version:
        print(stdout, options.text);
        return 0;
    case StartOptions::Answer::refused:
        print(stderr, QStringLiteral("kvetolik: %1\n%2\n")
                          .arg(options.text, QString::fromUtf8("Pomoc: kvetolik --help")));
        return 2;
    case StartOptions::Answer::run:
        break;
    }
    return std::nullopt;
}

// A window that starts big files may take seconds to answer.
constexpr std::chrono::seconds patienceWithRunningWindow{10};

std::string noAnswerFrom(const std::filesystem::path& data) {
    std::error_code ignored;
    return text::fromUtf8("Kvetolík s pripomienkami v priečinku ") +
           displayPath(std::filesystem::absolute(data, ignored)) +
           text::fromUtf8(" už beží, ale neodpovedá. Skúste ho spustiť o chvíľu znova.");
}

// The command line as the program got it, read without an application object.
QStringList commandLine(int argc, char* argv[]) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    platform::Application::returnLargeBuffers();
    QCoreApplication::setApplicationName(QStringLiteral("kvetolik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KVETOLIK_VERSION));
    // The help and the version need no screen: they answer also where none is, as over ssh,
    // from an application object without one, which also gives them their Slovak. Anything
    // else waits for the window system, whose own options (-display, -style) only the GUI
    // application knows.
    const StartOptions::Answer asked = readStartOptions(commandLine(argc, argv)).answer;
    if (asked == StartOptions::Answer::help || asked == StartOptions::Answer::version) {
        QCoreApplication terminal(argc, argv);
        platform::Application::installQtTranslations();
        return answerInstead(readStartOptions(QCoreApplication::arguments())).value_or(0);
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
    if (const std::optional<int> code = answerInstead(options)) {
        return *code;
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
            platform::showMessage(noAnswerFrom(data));
            return 1;
        }
        form = std::make_unique<TForm1>();
        claim->onShowRequest = [&form] { form->bringToFront(); };
    } catch (const StartupError& error) {
        // Never run over a reminder file that could not be read: say why and end.
        platform::showMessage(error.what());
        return 1;
    }
    application.setMainForm(form.get());
    form->show();
    return qtApplication.exec();
}
