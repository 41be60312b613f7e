// The scene editor's fixture mask: shows the instances of the fixtures placed in the current
// scene's space and its sub-spaces (mode 2), nothing while there is no current scene. It follows
// the editor's currentSceneChanged signal, found by name on the editor's Qt object, whether or
// not the editor's UI state is active.
#pragma once

#include "plan/fixture_in_scope_item_mask.h"

class SceneEditorAccess;

class SceneEditorFixtureItemMask : public FixtureInScopeItemMask
{
    Q_OBJECT
public:
    // Both may be null (no scene editor in this application): the scope stays empty.
    SceneEditorFixtureItemMask(SceneEditorAccess* editor, QObject* editorObject);

    // Re-reads the editor's current scene.
    Q_SLOT void onCurrentSceneChanged();

private:
    SceneEditorAccess* m_editor;
};
