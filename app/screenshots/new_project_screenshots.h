// The pages of "Create a new project", one image each (new-project-<page>.png), reached the way a
// user reaches them: the helper opens over the given frame and is moved on with its own buttons
// and cards, page by page. Nothing is finished, so no project is made and no settings change.
#pragma once

class NodeKey;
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

// The preparation of a controller that needs its security initialised and its network settings
// fixed, reached from the Device step with the controller checked and Next: prepare-checklist.png
// (its two tasks), security-initialisation.png (security switched on, the account typed), then,
// once the security is initialised with that account and the login typed,
// network-settings.png (the controller on another network). Nothing is finished; false when a
// step lands elsewhere.
bool writePrepareControllerImages(TovikAppEngine& engine, QWidget& frame, const QString& folder,
                                  const NodeKey& key, const QString& password);
