#pragma once

// The two ways a user changes a date box: typing into it, one key at a time (every key is a
// change), or choosing a line of its list in the opened list.

#include "platform/controls/ComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

enum class BoxInput { typed, chosen };

inline const char* nameOf(BoxInput how) {
    return how == BoxInput::typed ? "typed" : "chosen";
}

// Types text over the whole box text (ASCII only); an empty text is typed as a backspace.
inline void typeInto(platform::ComboBox& box, const std::string& text) {
    box.lineEdit()->selectAll();
    if (text.empty()) {
        QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
    } else {
        QTest::keyClicks(box.lineEdit(), QString::fromStdString(text));
    }
}

// Opens the box's list, moves to the line and takes it with Enter.
inline void chooseIn(platform::ComboBox& box, const std::string& text) {
    const int index = box.findText(QString::fromStdString(text));
    ASSERT_GE(index, 0) << "no line " << text;
    box.showPopup();
    QAbstractItemView* view = box.view();
    view->setCurrentIndex(box.model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_FALSE(view->isVisible()) << "the list stayed open";
}

inline void enterInto(platform::ComboBox& box, const std::string& text, BoxInput how) {
    if (how == BoxInput::typed) {
        typeInto(box, text);
    } else {
        chooseIn(box, text);
    }
}
