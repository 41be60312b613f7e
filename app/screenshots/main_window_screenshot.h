// The application's main window, for landing.png (no project open), main-window.png (a new
// project open), painter-fixtures.png (that project's fixture types in the painter panel),
// painter-fixture-library.png (the same tiles with a type of the user's own added) and
// control-tab.png (its Control tab with the project summary), home-suggestions.png (its Home tab
// with the getting-started suggestion cards).
#pragma once

class QString;
class TovikApp;

// Writes landing.png into the folder: the main window on its landing page.
bool writeLandingImage(TovikApp& app, const QString& folder);
// Creates a new project through the application's own flow (the new-project helper answered
// with Finish) and writes main-window.png: the main window on its project page.
bool writeMainWindowImage(TovikApp& app, const QString& folder);
// With the project of writeMainWindowImage open: opens the painter panel's popover on its
// Fixtures page and writes painter-fixtures.png, the project's fixture types as the panel lists
// them.
bool writePainterFixturesImage(TovikApp& app, const QString& folder);
// With that project open: adds a fixture type of the user's own to the project in one commit
// and writes painter-fixture-library.png, the Fixtures page's tiles with the new one among them.
bool writePainterFixtureLibraryImage(TovikApp& app, const QString& folder);
// painter-devices.png: the painter panel's devices page, with the tool tip of each station tile
// under it.
bool writePainterDevicesImage(TovikApp& app, const QString& folder);
// With that project open: shows the context panel's Control tab, with the project summary on
// its cards and the canvas grid on, and writes control-tab.png; then, in the project
// simulation's mode, control-tab-simulation.png with the simulated clock on the tool bar.
bool writeControlTabImage(TovikApp& app, const QString& folder);
// With that project open: shows the context panel's Home tab, whose suggestion cards the
// suggestion delegate draws, and writes home-suggestions.png.
bool writeHomeSuggestionsImage(TovikApp& app, const QString& folder);
