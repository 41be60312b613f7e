// Parts of a project's default contents that new projects receive and that the fix-ups of
// older projects apply again. Both run inside the caller's edit transaction on that database.
#pragma once

#include <cstdint>
#include <vector>

// Eight playback groups with user numbers 1 to 8, named "A" to "H", each under a new id.
void addDefaultPlaybackGroups(int dbId);

// The thirteen palette colours of a new project as ARGB: twelve full hues (i / 12), then opaque
// white.
std::vector<std::uint32_t> defaultPaletteColours();

// Sets the project palette (view state 35/0) to the default colours; nothing when the state is
// missing.
void writeDefaultColourList(int dbId);
