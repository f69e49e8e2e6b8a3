/*
 * Carries out the start options that ask for an answer instead of the window, and turns each into
 * terminal output and an exit code. answerWithoutScreen is the way in without a window: it sets up
 * Qt first where the answer is only text, then passes to answerInstead.
 */
#include "window/StartAnswers.h"

#include "data/Bootstrap.h"
#include "data/Text.h"
#include "data/WholeFile.h"
#include "exchange/Commands.h"
#include "platform/system/Application.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBoxes.h"

#include <QCoreApplication>

#include <cstdio>
#include <ctime>
#include <system_error>

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// A command's texts in the terminal's encoding, UTF-8.
int report(const exchange::CommandResult& result) {
    std::fputs(text::toUtf8(result.out).c_str(), stdout);
    std::fputs(text::toUtf8(result.err).c_str(), stderr);
    return result.exitCode;
}

} // namespace

int answerInstead(const StartOptions& options) {
    switch (options.answer) {
    case StartOptions::Answer::help:
    case StartOptions::Answer::version:
        print(stdout, options.text);
        return 0;
    case StartOptions::Answer::refused:
        // Both values go into one arg call, so a "%2" inside the refused text is printed as it is
        // and not replaced.
        print(stderr, QStringLiteral("kvetolik: %1\n%2\n")
                          .arg(options.text, QString::fromUtf8("Pomoc: kvetolik --help")));
        return 2;
    case StartOptions::Answer::exportTo:
        return report(
            exchange::exportReminders(options.folder, options.exchangeFile, std::time(nullptr)));
    case StartOptions::Answer::importFrom:
        // The folder must be entered before the import, which is given only the exchange file. A
        // StartupError ends here as exit code 1 with its message on stderr.
        try {
            // The import prepares the folder as a start does, where it has no reminders yet.
            if (!options.folder.empty()) {
                enterDataFolder(options.folder);
            }
        } catch (const StartupError& error) {
            return report({1, {}, std::string(error.what()) + '\n'});
        }
        return report(exchange::importReminders(options.exchangeFile));
    case StartOptions::Answer::list:
        return report(exchange::listReminders(
            options.folder, options.listDate.value_or(platform::Clock::current().today())));
    // Nothing is printed and the result is 0, the same as after help, so the caller has to look at
    // options.answer to tell them apart.
    case StartOptions::Answer::run:
        break;
    }
    return 0;
}

int answerWithoutScreen(int argc, char* argv[], const StartOptions& options) {
    if (options.answer == StartOptions::Answer::help ||
        options.answer == StartOptions::Answer::version ||
        options.answer == StartOptions::Answer::refused) {
        // The application object must exist before the translations are installed and the
        // arguments read. The options are then read again, so the printed text comes from this
        // second reading and the ones passed in only choose the branch.
        QCoreApplication terminal(argc, argv);
        platform::Application::installQtTranslations();
        return answerInstead(readStartOptions(QCoreApplication::arguments()));
    }
    return answerInstead(options);
}

int reportNoAnswerFrom(const std::filesystem::path& data) {
    std::error_code ignored;
    // The error_code overload keeps a failed path lookup from throwing; the message then appears
    // with an empty path.
    platform::showMessage(
        text::fromUtf8("Kvetolík s pripomienkami v priečinku ") +
        displayPath(std::filesystem::absolute(data, ignored)) +
        text::fromUtf8(" už beží, ale neodpovedá. Skúste ho spustiť o chvíľu znova."));
    return 1;
}
