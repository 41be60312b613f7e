// The scene editor mode, for scene-editor-mode.png: a Static scene opened with its "Edit..."
// action, the state tool bar reading "Editing <name>" with Commit and Cancel.
#pragma once

class QString;
class TovikApp;

// With a project open that has a Static scene: opens it, writes scene-editor-mode.png of the
// main window and cancels the edit again.
bool writeSceneEditorModeImage(TovikApp& app, const QString& folder);

// With a project open that has a Static scene: opens it, selects its colour fixtures, opens the
// extended function cards, writes scene-editor-static.png of the main window and cancels.
bool writeSceneEditorStaticImage(TovikApp& app, const QString& folder);
