#pragma once

// A window of the platform's own controls per test, on the screen (offscreen), with message
// boxes recorded instead of shown.

#include "platform/controls/Form.h"
#include "tests/support/RecordedMessages.h"

#include <QPoint>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PlatformFixture : public ::testing::Test {
protected:
    PlatformFixture();
    ~PlatformFixture() override;

    // Shows the form and waits until it is on the screen and active.
    void showForm();

    // Mouse actions through the window, as the windowing system delivers them: a double click
    // arrives as press, release, double click, release.
    void click(QWidget& widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
    void doubleClick(QWidget& widget, QPoint at = {});
    void moveMouseTo(QWidget& widget, QPoint at = {});

    static std::string w(std::string_view utf8); // UTF-8 to Windows-1250
    static std::string utf8(std::string_view windows1250);
    // Every byte value but NUL, in order.
    static std::string allBytesButNul();

    RecordedMessages messages_;
    std::unique_ptr<platform::Form> form_ = std::make_unique<platform::Form>();

private:
    QPoint inWindow(QWidget& widget, QPoint at) const;
};
