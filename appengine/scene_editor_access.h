// What the mode machine and the scene editor's selection filter need of the scene editor; the
// scene editor implements it. The machine reaches it through ModeStateHost::sceneEditor.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <functional>
#include <optional>

class LookValueTable;
class QObject;
class TovikAppEngine;

class SceneEditorAccess
{
public:
    // The engine member that provides it.
    static constexpr int member = 77;

    virtual ~SceneEditorAccess();

    // The engine's scene editor, or null.
    static SceneEditorAccess* of(const TovikAppEngine& engine);

    // The type of the scene being edited (0 Static, 1 Dynamic, 2 Timeline, 3 the off scene);
    // empty when no scene is edited.
    virtual std::optional<int> editedSceneType() const = 0;
    // The fixtures (kind 2) and fixture elements (kind 3) the edit may select.
    virtual const bitvector& editableFixtures() const = 0;
    virtual const bitvector& editableFixtureElements() const = 0;
    // Whether the edit's undo stack is not clean.
    virtual bool hasUncommittedChanges() const = 0;
    // Ends the current edit, asking first when it has uncommitted changes; false when no scene
    // is edited or the user cancelled.
    virtual bool closeCurrentScene() = 0;
    // The editor's value slots, through which a fixture type change passes every static scene's
    // look so that only values of slots that still exist remain; null while there is none.
    virtual LookValueTable* lookValueTable() = 0;
    // The scene the editor shows (its current scene), −1 when none. The editor's Qt object
    // announces changes with a currentSceneChanged signal, which the canvas connects by name.
    virtual int currentSceneId() const;
    // Makes the scene the current one (−1: none); the canvas's double click on a scene uses it.
    virtual void setCurrentScene(int sceneId);
    // Calls the receiver with the new current scene (−1: none) on every change, in the
    // context's thread while the context lives; the simulation follows the edit this way.
    // Nothing by default.
    virtual void followCurrentScene(QObject* context, std::function<void(int)> receiver);
    // Uses the media clip in the current scene (dynamic and timeline scenes only); the browser's
    // double click on a clip asks for it. Nothing by default.
    virtual void applyMediaClip(int mediaClipId);
};
