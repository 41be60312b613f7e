// What a brand-new project receives from the new-project wizard, after its default objects:
// the built-in functions, the playback groups, the project properties, the palette, the chosen
// fixture types, the first space with its layout and Off scene, the remote-site link, the
// controller with its universes and the chosen tag sets. Runs inside the caller's edit
// transaction on the new project's database; archive_exception passes through, so the caller
// rolls the whole creation back.
#pragma once

#include <QtGlobal>

class FixtureLibraryAccess;
class FlavourDefinition;
class NewProjectOperations;
class Preferences;
class TovikProjectInitialiser;

// The preference that holds the default fade time of new scenes, in milliseconds.
constexpr uint defaultSceneFadeTimePreference = 10;
constexpr int defaultSceneFadeTimeMs = 2000;

// The Off scene, the fade time and the tag sets go through the operations given (the installed
// ones when none is given); std::logic_error when there are none.
void applyNewProjectChoices(int dbId, const TovikProjectInitialiser& choices,
                            const FlavourDefinition& flavour, const FixtureLibraryAccess& library,
                            const Preferences& preferences,
                            NewProjectOperations* operations = nullptr);
