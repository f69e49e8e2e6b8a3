/*
 * Turns a test's mouse actions into events on the form's native window, so that Qt itself finds
 * the control under the point. Points are given relative to a widget and mapped to the form first;
 * showForm must have run before them.
 */
#include "tests/platform/PlatformFixture.h"

#include "data/Text.h"

#include <QTest>

PlatformFixture::PlatformFixture() {
    form_->setClientSize(400, 300);
}

PlatformFixture::~PlatformFixture() {
    form_.reset();
}

void PlatformFixture::showForm() {
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    // A failed ASSERT leaves only this function; the caller goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
}

QPoint PlatformFixture::inWindow(QWidget& widget, QPoint at) const {
    // QPoint(0, 0) is the null point, so a widget's top left corner cannot be asked for: it means
    // the centre.
    if (at.isNull()) {
        at = widget.rect().center();
    }
    return widget.mapTo(form_.get(), at);
}

void PlatformFixture::click(QWidget& widget, Qt::MouseButton button, QPoint at) {
    QTest::mouseClick(form_->windowHandle(), button, {}, inWindow(widget, at));
}

void PlatformFixture::doubleClick(QWidget& widget, QPoint at) {
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, inWindow(widget, at));
}

void PlatformFixture::moveMouseTo(QWidget& widget, QPoint at) {
    QTest::mouseMove(form_->windowHandle(), inWindow(widget, at));
}

std::string PlatformFixture::w(std::string_view utf8) {
    return text::fromUtf8(utf8);
}

std::string PlatformFixture::utf8(std::string_view windows1250) {
    return text::toUtf8(windows1250);
}

std::string PlatformFixture::allBytesButNul() {
    std::string bytes;
    for (int value = 1; value < 256; ++value) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}
