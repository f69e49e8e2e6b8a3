#include "Application.h"
#include "Bootstrap.h"
#include "ErrorReport.h"
#include "Kvetolik.h"
#include "StartOptions.h"
#include "Text.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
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

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("kvetolik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KVETOLIK_VERSION));
    // The help and the version need no screen: they answer also where none is, as over ssh.
    // Anything else waits for the window system, whose own options (-display, -style) only
    // the GUI application knows.
    {
        QCoreApplication terminal(argc, argv);
        platform::Application::installQtTranslations();
        const StartOptions options = readStartOptions(QCoreApplication::arguments());
        if (options.answer != StartOptions::Answer::refused) {
            if (const std::optional<int> code = answerInstead(options)) {
                return *code;
            }
        }
    }

    QApplication qtApplication(argc, argv);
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

    std::unique_ptr<TForm1> form;
    try {
        if (!options.folder.empty()) {
            enterDataFolder(options.folder);
        }
        form = std::make_unique<TForm1>();
    } catch (const StartupError& error) {
        // Never run over a reminder file that could not be read: say why and end.
        platform::showMessage(error.what());
        return 1;
    }
    application.setMainForm(form.get());
    form->show();
    return qtApplication.exec();
}
