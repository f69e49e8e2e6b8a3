#include "window/Kvetolik.h"

#include "data/Text.h"
#include "platform/system/SpeakerAndCursor.h"

void TForm1::BBClick() {
    close();
}

void TForm1::BitBtn1Click() {
    // Enter and Esc must not end the program behind the about panel.
    enterMode(Mode::about);
    Label10->setFontColor(platform::colors::silver);
    Label10->setBackgroundColor(platform::colors::teal);
}

void TForm1::Label10Click() {
    leaveMode(Mode::about);
}

void TForm1::BBB1Click() {
    close();
}

void TForm1::BBB2Click() {
    // The automatic exit stops for the rest of the run.
    leaveMode(Mode::exitPanel);
}

// The hidden click sequence: double-click the weekday, click the date, click the button that
// took the clock's place, double-click the date. Each step must follow within a tick or two.

void TForm1::Panel4DblClick() {
    auto& s = moduleState;
    s.secretTicks = 0;
    Panel3->hide();
    BB77->show();
    if (s.secretClickState == SecretClick::idle) {
        s.secretClickState = SecretClick::weekdayDoubleClicked;
    }
}

void TForm1::Panel2Click() {
    auto& s = moduleState;
    s.secretTicks = 0;
    if (s.secretClickState == SecretClick::weekdayDoubleClicked) {
        s.secretClickState = SecretClick::dateClicked;
    }
}

void TForm1::BB77Click() {
    auto& s = moduleState;
    s.secretTicks = 0;
    BB77->hide();
    Panel3->show();
    showTime();
    if (s.secretClickState == SecretClick::dateClicked) {
        s.secretClickState = SecretClick::buttonClicked;
    }
}

void TForm1::Panel2DblClick() {
    auto& s = moduleState;
    if (s.secretClickState != SecretClick::buttonClicked) {
        return;
    }
    const std::string dedication = text::fromUtf8(dedicationText);
    for (platform::ListBox* list : dayLists()) {
        list->clearLines();
        list->addLine(dedication);
    }
    restartTitleCursor();
    s.secretClickState = SecretClick::dedicationShown;
    s.secretTicks = 0;
}

void TForm1::BB77MouseUp(platform::MouseButton button) {
    if (button == platform::MouseButton::left) {
        platform::beep();
    }
}
