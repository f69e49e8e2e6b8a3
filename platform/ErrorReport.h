#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Shows a message box with a Windows-1250 text; modal, returns when the user closes it.
// Tests install a sink that records the texts instead.
void showMessage(std::string_view windows1250Text);

using MessageSink = std::function<void(const std::string& windows1250Text)>;
void setMessageSinkForTests(MessageSink sink);

// The general error report: runs a handler, and when an exception leaves it, shows the
// exception's text in a message box; the program then goes on with the state the handler left.
// Every event the controls deliver runs through here.
void runReported(const std::function<void()>& handler);

} // namespace platform
