// The script clock: a snapshot of local time that scripts and IO-module handlers read, refreshed
// before every script run. Guarded by its own mutex, always taken after the engine's.
#pragma once

#include "zelkor_core/date_time.h"

// Stores the current local time under the clock's mutex.
void refreshScriptClock();
// A copy of the snapshot (cleared until the first refresh).
DateTime readScriptClock();
