// Installs the touch station configuration dialog where its openers look for it: the runner of
// the station property model's "Edit interface..." action and the station painter's factory for
// a touch station placed on the plan. The program's composition calls it once, before the
// engine exists, and removes both again when it ends.
#pragma once

void registerTouchStationHelpers();
void removeTouchStationHelpers();
