#pragma once

#include "platform/base/Handlers.h"

// A mouse-move handler of TForm1 under its own name, for the slots that modes re-point.
// Used inside TForm1 members only.
#define NAMED_HANDLER(member) (::platform::NamedHandler{#member, [this] { member(); }})
