#include "plan/scene_editor_fixture_item_mask.h"

#include "plan/scene_editing.h"

namespace {

constexpr int sceneScopeMode = 2;

} // namespace

SceneEditorFixtureItemMask::SceneEditorFixtureItemMask(SceneEditorAccess* editor,
                                                       QObject* editorObject)
    : m_editor(editor)
{
    if (editor)
        SceneEditing::connectCurrentSceneChanged(editorObject, this, "onCurrentSceneChanged()");
}

void SceneEditorFixtureItemMask::onCurrentSceneChanged()
{
    setScope(SceneEditing::currentSceneSpace(m_editor), sceneScopeMode);
}
