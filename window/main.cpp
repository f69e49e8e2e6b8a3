#include "Application.h"
#include "Bootstrap.h"
#include "Clock.h"
#include "Commands.h"
#include "ErrorReport.h"
#include "FolderClaim.h"
#include "FontConfigWarmUp.h"
#include "Kvetolik.h"
#include "Paths.h"
#include "SessionBusWarmUp.h"
#include "SideWork.h"
#include "StartOptions.h"
#include "Text.h"
#include "WholeFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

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

// What the program does instead of opening its window, with its exit code; nothing when it
// opens the window.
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
    case StartOptions::Answer::exportTo:
        return report(
            exchange::exportReminders(options.folder, options.exchangeFile, std::time(nullptr)));
    case StartOptions::Answer::importFrom:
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

#if defined(Q_OS_WIN)
// A later start calls a named pipe, whose server only the GUI thread makes and only once the
// claim has succeeded: until then a later start would find no window to ask and wait.
constexpr bool claimsBesideTheApplicationObject = false;
#else
constexpr bool claimsBesideTheApplicationObject = true;
#endif

// Whether the application object leaves these arguments as they are. It takes out the window
// system's options (-display, -style and their values) and only what it leaves names the data
// folder; those options all start with a dash, and so does nothing here but the program's own.
bool qtLeavesAlone(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--user-data" || argument.startsWith(u"--folder=")) {
            continue;
        }
        if (argument == u"--folder" && i + 1 < arguments.size() &&
            !arguments[i + 1].startsWith(u'-')) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

// The data folder claimed while the application object connects to the window system, where
// the command line as given already names the folder: the lock file's write to disk and the
// socket's set-up then cost the start nothing. The working directory stays the start's own
// until the application object is made, as it would read files named relative to it there.
class ClaimBeside {
public:
    struct Claim {
        std::unique_ptr<platform::FolderClaim> claim;
        platform::FolderClaim::Outcome outcome = platform::FolderClaim::Outcome::claimed;
    };

    // Claims folder (empty: the working directory) on a thread of its own; nothing when there
    // is no folder to claim yet.
    explicit ClaimBeside(const std::filesystem::path* folder)
        : folder_(folder ? std::optional(*folder) : std::nullopt),
          // Qt takes the first thread that makes one of its objects for the main thread, and
          // the claim made beside is handed to this one.
          gui_(QThread::currentThread()),
          work_(folder ? std::function<void()>([this] { run(); }) : std::function<void()>()) {}

    // The claim made beside, where it was made for folder; nothing where the start is to claim
    // on its own, as it does when the application object took options out of the command
    // line or when the claim met a problem that the start's own claim then reports.
    std::optional<Claim> takeFor(const std::filesystem::path& folder) {
        try {
            work_.wait();
        } catch (...) {
            return std::nullopt;
        }
        std::optional<Claim> made;
        if (claim_.claim && folder == *folder_) {
            made = std::move(claim_);
        }
        claim_.claim.reset(); // a claim on another folder is let go at once
        return made;
    }

private:
    void run() {
        std::filesystem::path data = hostPath(dataDirectoryPath);
        if (!folder_->empty()) {
            createFolder(*folder_);
            data = hostPath(dataDirectoryPath, std::filesystem::absolute(*folder_));
        }
        createFolder(data);
        auto claim = std::make_unique<platform::FolderClaim>(data);
        claim_.outcome = claim->take(patienceWithRunningWindow);
        claim->moveToThread(gui_);
        claim_.claim = std::move(claim);
    }

    const std::optional<std::filesystem::path> folder_;
    QThread* const gui_;
    Claim claim_;
    SideWork work_;
};

} // namespace

int main(int argc, char* argv[]) {
    platform::Application::returnLargeBuffers();
    QCoreApplication::setApplicationName(QStringLiteral("kvetolik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KVETOLIK_VERSION));
    // What needs no window needs no screen either: it answers also where none is, as over ssh
    // or in a login script. The help, the version and a mistaken command line come from an
    // application object without a screen, which gives them their Slovak; the calendar, the
    // import and the lists need none at all. Only a command line with the window system's own
    // options (-display, -style), which only the GUI application takes out, waits for it.
    const QStringList given = commandLine(argc, argv);
    const StartOptions asked = readStartOptions(given);
    if (asked.answer != StartOptions::Answer::run && !namesWindowSystemOption(given)) {
        if (asked.answer == StartOptions::Answer::help ||
            asked.answer == StartOptions::Answer::version ||
            asked.answer == StartOptions::Answer::refused) {
            QCoreApplication terminal(argc, argv);
            platform::Application::installQtTranslations();
            return answerInstead(readStartOptions(QCoreApplication::arguments())).value_or(0);
        }
        return answerInstead(asked).value_or(0);
    }

    // Read while the application object connects to the window system and loads its plugins.
    platform::FontConfigWarmUp fontConfig;
    const bool claimBeside = claimsBesideTheApplicationObject &&
                             asked.answer == StartOptions::Answer::run && qtLeavesAlone(given);
    ClaimBeside beside(claimBeside ? &asked.folder : nullptr);
    QApplication qtApplication(argc, argv);
    // The window's build soon asks for the session bus (for the accessibility bridge): made here,
    // the connection is ready by then instead of making the GUI thread wait for the bus.
    platform::SessionBusWarmUp sessionBus;
    // Qt's font database lets go of the configuration when the application object ends, as it
    // does at once on a start that hands over to a running window: the read must be done by then.
    fontConfig.wait();
    // Task bars and tray hosts find the program's menu entry, and with it name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kvetolik"));
    platform::Application::installQtTranslations();
    platform::Application::installFontSubstitutes();
    const StartOptions options = readStartOptions(QCoreApplication::arguments());
    std::optional<ClaimBeside::Claim> claimedBeside = beside.takeFor(options.folder);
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
        platform::FolderClaim::Outcome outcome{};
        if (claimedBeside) {
            claim = std::move(claimedBeside->claim);
            outcome = claimedBeside->outcome;
        } else {
            claim = std::make_unique<platform::FolderClaim>(data);
            outcome = claim->take(patienceWithRunningWindow);
        }
        switch (outcome) {
        case platform::FolderClaim::Outcome::claimed:
            break;
        case platform::FolderClaim::Outcome::handedOver:
            return 0;
        case platform::FolderClaim::Outcome::noAnswer:
            platform::showMessage(noAnswerFrom(data));
            return 1;
        }
        claim->answerCalls();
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
