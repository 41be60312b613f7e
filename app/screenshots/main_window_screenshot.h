// The application's main window, for landing.png (no project open) and main-window.png (a new
// project open).
#pragma once

class QString;
class TovikApp;

// Writes landing.png into the folder: the main window on its landing page.
bool writeLandingImage(TovikApp& app, const QString& folder);
// Creates a new project through the application's own flow (the new-project helper answered
// with Finish) and writes main-window.png: the main window on its project page.
bool writeMainWindowImage(TovikApp& app, const QString& folder);
