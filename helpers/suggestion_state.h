// The state of one suggestion row. The value 2 is never produced: the sort order of the home
// page's list relies on incomplete < complete < ignored.
#pragma once

#include <QMetaType>

enum class SuggestionState : int {
    // Not ignored, not complete, not marked done.
    Incomplete = 0,
    // Not ignored, and complete or marked done by hand.
    Complete = 1,
    // Ignored in all projects or in this project.
    Ignored = 3,
};

Q_DECLARE_METATYPE(SuggestionState)
