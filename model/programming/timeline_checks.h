// The timeline's internal checks: a trap names the condition that must never hold and the
// timeline's source, and ends the program through the core's assertion reporter.
#pragma once

#include "zelkor_core/assertions.h"

#define TIMELINE_TRAP(condition, text)                                                             \
    do {                                                                                           \
        if (condition)                                                                             \
            reportAssertionFailure("Trap: '" text "' is TRUE", __LINE__, "programming/timeline");  \
    } while (false)
