// The main window with a project open, for main-window.png.
#pragma once

class QString;
class TovikAppEngine;

// Writes main-window.png into the folder. The main window is not part of this program yet, so
// nothing is rendered: it reports the image as skipped and answers true.
bool writeMainWindowImage(TovikAppEngine& engine, const QString& folder);
