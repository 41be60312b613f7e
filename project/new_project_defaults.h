// Parts of a project's default contents that new projects receive and that the fix-ups of
// older projects apply again. Both run inside the caller's edit transaction on that database.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Eight playback groups with user numbers 1 to 8, named "A" to "H", each under a new id.
void addDefaultPlaybackGroups(int dbId);

// The thirteen palette colours of a new project as ARGB: twelve full hues (i / 12), then opaque
// white.
std::vector<std::uint32_t> defaultPaletteColours();

// Sets the project palette (view state 35/0) to the default colours; nothing when the state is
// missing.
void writeDefaultColourList(int dbId);

class FlavourDefinition;

// The objects every open project holds at fixed ids: singletons (the trigger and DALI-scene
// directories among them), built-in groups, object folders, view states, one cue list per
// timeline, the default curves, paths and effect tables, and last the transient integration
// library and remote-site connection and the Ethernet API settings. Each is
// created default-constructed only where its id holds no object of its class, so a second run
// changes nothing. `randomSeed` gives a new ProjectProperties its identifier; empty, the system's
// random device does. Runs inside the caller's edit transaction; archive_exception passes through.
void ensureProjectDefaults(int dbId, const FlavourDefinition& flavour,
                           const std::function<std::uint32_t()>& randomSeed = {});
