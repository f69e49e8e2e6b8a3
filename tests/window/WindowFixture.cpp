#include "WindowFixture.h"

#include "Application.h"
#include "Text.h"

#include <cstdio>
#include <stdexcept>

WindowFixture::WindowFixture() = default;

WindowFixture::~WindowFixture() {
    form_.reset();
}

void WindowFixture::writeReminders(const std::vector<std::string>& utf8Lines) {
    std::string bytes;
    for (const auto& line : utf8Lines) {
        bytes += text::fromUtf8(line) + "\r\n";
    }
    dir_.write("DATA/PAMATAJ.ANO", bytes);
}

void WindowFixture::writeSettings(std::string_view bytes) {
    dir_.write("DATA/NASTAV.ANO", bytes);
}

void WindowFixture::setToday(int year, int month, int day, int hours, int minutes, int seconds) {
    clock_.set({year, month, day}, {hours, minutes, seconds, 0});
}

TForm1& WindowFixture::start() {
    form_ = std::make_unique<TForm1>();
    platform::Application::instance().setMainForm(form_.get());
    form_->show();
    return *form_;
}

std::vector<std::string> WindowFixture::utf8Lines(const platform::ListBox& list) {
    std::vector<std::string> lines;
    for (const auto& line : list.lines()) {
        lines.push_back(text::toUtf8(line));
    }
    return lines;
}

std::string WindowFixture::utf8(std::string_view windows1250) {
    return text::toUtf8(windows1250);
}

std::string WindowFixture::w(std::string_view utf8) {
    return text::fromUtf8(utf8);
}

std::string reminderLine(int day, int month, std::string_view utf8Text) {
    char head[8];
    std::snprintf(head, sizeof head, "%3d%3d ", day, month);
    return head + std::string(utf8Text);
}

std::string dayLine(int day, int month, std::string_view utf8Text, std::string_view weekday) {
    constexpr std::size_t weekdayColumn = 71;
    // Counted in Windows-1250, one byte a character, as the lists count.
    std::string line =
        std::to_string(day) + "." + std::to_string(month) + ".  " + text::fromUtf8(utf8Text);
    if (line.size() >= weekdayColumn) {
        throw std::invalid_argument("dayLine: the text reaches the weekday column");
    }
    line.resize(weekdayColumn, ' ');
    return text::toUtf8(line) + std::string(weekday);
}
