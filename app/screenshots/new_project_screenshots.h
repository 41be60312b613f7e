// The pages of "Create a new project", one image each (new-project-<page>.png), reached the way a
// user reaches them: the helper opens over the given frame and is moved on with its own buttons
// and cards, page by page. Nothing is finished, so no project is made and no settings change.
#pragma once

class QString;
class QWidget;
class TovikAppEngine;

// Writes every page the edition's helper has; false when a step lands on another page than
// expected or an image cannot be written.
bool writeNewProjectImages(TovikAppEngine& engine, QWidget& frame, const QString& folder);
// new-project-controller.png once the Device step lists at least that many controllers (at most
// 10 s); false when it does not.
bool writeNewProjectControllerImage(TovikAppEngine& engine, QWidget& frame, const QString& folder,
                                    int controllers);
