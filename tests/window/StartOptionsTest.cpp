/*
 * Checks how command line arguments become a StartOptions value and how the data folder is then
 * entered. The tests hand arguments to readStartOptions through read, then look at the answer, the
 * folder and the text it returns. The environment and the working directory belong to the whole
 * process, so ScopedVariable and TempWorkDir objects frame the tests that depend on them. The last
 * test leaves the parsing aside and calls enterDataFolder directly, once with success and once
 * with a StartupError.
 */
#include "StartOptions.h"

#include "Bootstrap.h"
#include "TempWorkDir.h"
#include "Text.h"

#include <QByteArray>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

using Answer = StartOptions::Answer;

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedVariable {
public:
    // The old value is read in the initializer list, before set runs in the body; read any later,
    // it would be the new one. The name is kept as a pointer, so it must outlive the object, as
    // the string literals used here do.
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : name_(name),
          old_(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                               : std::nullopt) {
        set(value);
    }
    ~ScopedVariable() { set(old_); }

private:
    // An empty optional removes the variable, while an empty QByteArray leaves it set to empty
    // text. The destructor relies on this to bring back a variable that was not set before.
    void set(const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(name_, *value);
        } else {
            qunsetenv(name_);
        }
    }
    const char* name_;
    std::optional<QByteArray> old_;
};

// Puts a program name first, as in a real argument list, so the tests list just what follows it.
StartOptions read(QStringList arguments) {
    arguments.prepend(QStringLiteral("kvetolik"));
    return readStartOptions(arguments);
}

TEST(StartOptions, WhereTheDataFolderLives) {
    TempWorkDir dir;
    const ScopedVariable dataHome("XDG_DATA_HOME", (dir.path() / "share").c_str());

    const StartOptions terminal = read({});
    EXPECT_EQ(terminal.answer, Answer::run);
    EXPECT_TRUE(terminal.folder.empty()); // the working directory, as it always was

    const StartOptions desktop = read({"--user-data"});
    EXPECT_EQ(desktop.answer, Answer::run);
    EXPECT_EQ(desktop.folder, dir.path() / "share" / "kvetolik");

    const StartOptions named = read({"--folder", "Dokumenty/pripomienky"});
    EXPECT_EQ(named.answer, Answer::run);
    EXPECT_EQ(named.folder, fs::path("Dokumenty/pripomienky"));
    // The joined form with "=" is read like the separate one, and a letter outside ASCII must
    // reach the path as the same bytes the literal holds.
    EXPECT_EQ(read({QString::fromUtf8("--folder=/tmp/Kvetolík")}).folder,
              fs::path("/tmp/Kvetolík"));
}

TEST(StartOptions, WithoutXdgDataHomeTheUsersDataFolderIsInTheHomeFolder) {
    TempWorkDir dir;
    // Both variables are held: HOME points to the test's folder, and XDG_DATA_HOME is removed
    // because a value from the user's session could decide the folder instead.
    const ScopedVariable home("HOME", dir.path().c_str());
    const ScopedVariable dataHome("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(read({"--user-data"}).folder, dir.path() / ".local" / "share" / "kvetolik");
}

TEST(StartOptions, HelpAndVersionAnswerInsteadOfStarting) {
    // The version text is checked against this value, so it must be set before the options are
    // read.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.4"));
    for (const char* option : {"--help", "-h"}) {
        const StartOptions help = read({option});
        EXPECT_EQ(help.answer, Answer::help) << option;
        EXPECT_TRUE(help.text.contains("--user-data")) << option;
        EXPECT_TRUE(help.text.contains("--folder")) << option;
    }
    for (const char* option : {"--version", "-v"}) {
        const StartOptions version = read({option});
        EXPECT_EQ(version.answer, Answer::version) << option;
        EXPECT_TRUE(version.text.endsWith(QStringLiteral(" 1.4\n"))) << option;
    }
}

TEST(StartOptions, AMistakenCommandLineIsRefusedWithTheReason) {
    struct Case {
        QStringList arguments;
        const char* reason; // UTF-8, a part of the text
    };
    const Case cases[] = {
        {{"--nic"}, "nic"},
        {{"--folder"}, "--folder"},
        {{"--folder="}, "--folder"},
        {{"--user-data", "--folder", "/tmp"}, "spolu"},
        {{"PAMATAJ.ANO"}, "PAMATAJ.ANO"},
    };
    for (const Case& c : cases) {
        const StartOptions options = read(c.arguments);
        EXPECT_EQ(options.answer, Answer::refused) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(options.text.contains(QString::fromUtf8(c.reason)))
            << options.text.toStdString();
    }
}

TEST(StartOptions, EnteringTheFolderCreatesItAndMakesItTheWorkingDirectory) {
    TempWorkDir dir;
    const fs::path folder = dir.path() / "share" / "kvetolik";
    enterDataFolder(folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::current_path(), folder);

    // A file where the folder should be: the start is refused with the folder named.
    dir.write("file", "");
    try {
        // "file" is a regular file, so no folder can be made below it.
        enterDataFolder(dir.path() / "file" / "kvetolik");
        FAIL() << "no StartupError";
    } catch (const StartupError& error) {
        const std::string message = text::toUtf8(error.what());
        EXPECT_NE(message.find("file/kvetolik"), std::string::npos) << message;
        const std::string reason = "sa nepodarilo vytvoriť: časť cesty nie je priečinok.";
        // Compares the end of the message. The min keeps the start at 0 when the message is
        // shorter than the reason; without it the subtraction would wrap around and substr would
        // throw.
        EXPECT_EQ(message.substr(message.size() - std::min(message.size(), reason.size())), reason);
    }
    // The refused call must leave the process in the folder entered before it.
    EXPECT_EQ(fs::current_path(), folder);
}

} // namespace
