// The small value types shared by the helper dialog, its pages, checkpoints and undo scopes.
#pragma once

#include <QFlags>

#include <cstdint>

class HelperPage;

// A page's id within one helper; pages registered by a module get negative ids.
using HelperPageId = std::int32_t;

// The identity of a page in checkpoints and in the checkpoint strip's click signal.
using HelperPageHandle = const HelperPage*;

enum class HelperNavigation {
    Back = 1,
    Next = 2,
    Finish = 4,
    Cancel = 8,
    Home = 16,
};
Q_DECLARE_FLAGS(HelperNavigationMask, HelperNavigation)
Q_DECLARE_OPERATORS_FOR_FLAGS(HelperNavigationMask)

// Why the current page is left; Next is any forward move.
enum class HelperLeaveReason {
    Back = 0,
    Next = 1,
    Finish = 2,
    Cancel = 3,
    Home = 4,
};

enum class HelperPageFlag {
    SkipOnBack = 2,
    LockCheckpoints = 4,
};
Q_DECLARE_FLAGS(HelperPageFlags, HelperPageFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(HelperPageFlags)
