/*
 * Keeps one application object that holds the program's title and main window and passes title
 * changes, minimizing and restoring on to that window. Title and window may be set in either
 * order, as each setter writes the title to the window once it is there. With no main window,
 * minimizing and restoring do nothing. The remaining functions set process-wide state: the
 * allocator's threshold and the font substitutes.
 */
#include "Application.h"

#include "Form.h"
#include "QtText.h"

#include <QApplication>
#include <QFont>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

Application& Application::instance() {
    static Application application;
    return application;
}

// The title is what the host shows for the running program; the caption of the window stays.
void Application::setTitle(std::string_view windows1250) {
    title_ = std::string(windows1250);
    if (mainForm_ != nullptr) {
        mainForm_->setWindowIconText(toQString(title_));
    }
}

void Application::setMainForm(Form* form) {
    mainForm_ = form;
    if (mainForm_ != nullptr) {
        mainForm_->setWindowIconText(toQString(title_));
    }
}

// The active window comes first, so a dialog opened from a second window belongs to that one; the
// result is null when there is no main window either.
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
    // Leaves the minimized state first, as raising alone would not bring the window back.
    mainForm_->showNormal();
    mainForm_->raise();
    mainForm_->activateWindow();
}

void Application::returnLargeBuffers() {
#if defined(__GLIBC__)
    // The C library's own starting value, held fixed: a block this large gets pages of its own.
    constexpr int largeBlockBytes = 128 * 1024;
    // Setting the threshold also stops glibc from raising it whenever a large block is freed.
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}

void Application::installFontSubstitutes() {
    // Substitutes are tried in the order given, and only where the named family is not installed.
    QFont::insertSubstitutions(QStringLiteral("Courier New CE"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman CE"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")});
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
}

} // namespace platform
