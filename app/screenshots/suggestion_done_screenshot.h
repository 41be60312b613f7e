// The home page after a suggestion was marked done, for suggestion-done.png: the suggestion's
// row shows its done mark and the tool bar's Undo button names the step.
#pragma once

class QString;
class TovikApp;

// With a project open: marks the first open suggestion done through its row's menu entry, as a
// person does, writes suggestion-done.png of the main window on its Home tab, and undoes the
// mark again.
bool writeSuggestionDoneImage(TovikApp& app, const QString& folder);
