#pragma once

#include "platform/base/Handlers.h"

// A mouse-move handler of TForm1 under its own name, for the slots that modes re-point.
// Used inside TForm1 members only. Mouse moves do not wait for the start's sort, but the
// controls they show must be there: a move just after the first paint builds them.
#define NAMED_HANDLER(member)                                                                      \
    (::platform::NamedHandler{#member, [this] {                                                    \
                                  buildLaterControls();                                            \
                                  member();                                                        \
                              }})
