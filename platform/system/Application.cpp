#include "platform/system/Application.h"

#include "platform/base/QtText.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <QWidget>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {

// The family of the font database that Qt matches to the name, as the database spells it;
// empty when none is. Where a family comes from more than one foundry, the list names the foundry.
QString installedFamily(const QString& family, const QStringList& installed) {
    for (const QString& name : installed) {
        const QStringView withoutFoundry = QStringView(name).left(name.indexOf(u" ["));
        if (withoutFoundry.compare(family, Qt::CaseInsensitive) == 0) {
            return withoutFoundry.toString();
        }
    }
    return {};
}

// The families to ask for in place of one: empty where it is installed or has no installed
// substitute. The installed substitutes after the first stay: Qt looks there first for a letter
// the face lacks. The missing ones go: with any family after the first, Qt sorts the face's own
// fall-backs when the font is first used, at every start, instead of when a letter is missing;
// and the window's texts are all Windows-1250, which the design's faces hold whole.
QStringList installedSubstitutes(const QString& family) {
    const QStringList substitutes = QFont::substitutes(family);
    if (substitutes.isEmpty()) {
        return {};
    }
    const QStringList installed = QFontDatabase::families();
    if (!installedFamily(family, installed).isEmpty()) {
        return {};
    }
    QStringList asked;
    for (const QString& substitute : substitutes) {
        const QString found = installedFamily(substitute, installed);
        if (!found.isEmpty()) {
            asked.append(asked.isEmpty() ? found : substitute);
        }
    }
    return asked;
}

} // namespace

Application& Application::instance() {
    static Application application;
    return application;
}

// The title is what the host shows for the running program; the caption of the window stays.
void Application::setTitle(std::string_view windows1250) {
    // The title walks on every fourth tick: the window system hears of it only then.
    if (windows1250 == title_) {
        return;
    }
    title_ = std::string(windows1250);
    showTitle();
}

void Application::setMainForm(QWidget* form) {
    mainForm_ = form;
    showTitle();
}

void Application::showTitle() {
    // A window taken out of sight (into the tray) has no icon a task bar shows: the tray tip
    // carries the title, and the window takes it as it comes back. One not yet made for the
    // window system keeps it for when it is.
    if (mainForm_ != nullptr && (mainForm_->isVisible() || mainForm_->windowHandle() == nullptr)) {
        mainForm_->setWindowIconText(toQString(title_));
    }
}

QWidget* Application::dialogOwner() {
    QWidget* owner = QApplication::activeWindow();
    return owner != nullptr ? owner : instance().mainForm();
}

void Application::minimize() {
    if (mainForm_ != nullptr) {
        mainForm_->showMinimized();
    }
}

void Application::restore() {
    if (mainForm_ == nullptr) {
        return;
    }
    mainForm_->showNormal();
    mainForm_->raise();
    mainForm_->activateWindow();
}

void Application::returnLargeBuffers() {
#if defined(__GLIBC__)
    // The C library's own starting value, held fixed: a block this large gets pages of its own.
    constexpr int largeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}

void Application::drawOverTheSocket() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
}

void Application::installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("Courier New CE"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman CE"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")});
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
}

QFont Application::withInstalledFamily(QFont font) {
    const QStringList families = font.families();
    if (families.size() != 1) {
        return font;
    }
    static QHash<QString, QStringList> lookedUp;
    auto found = lookedUp.constFind(families.front());
    if (found == lookedUp.constEnd()) {
        found = lookedUp.insert(families.front(), installedSubstitutes(families.front()));
    }
    if (!found->isEmpty()) {
        font.setFamilies(*found);
    }
    return font;
}

} // namespace platform
