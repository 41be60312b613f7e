#include "appengine/scene_editor_selection_filter.h"

#include "appengine/mode_state_host.h"
#include "appengine/scene_editor_access.h"

namespace {

constexpr Archive::ArrayId fixtureKind = 2;
constexpr Archive::ArrayId fixtureElementKind = 3;
constexpr int staticSceneType = 0;
constexpr int dynamicSceneType = 1;

} // namespace

SceneEditorSelectionFilter::SceneEditorSelectionFilter(ModeStateHost& host) : m_host(host) {}

bool SceneEditorSelectionFilter::allowsExclusive(Archive::ArrayId kind, Archive::ObjectId id) const
{
    const bitvector* editable = editableSet(kind);
    return editable && Zelkor::testBit(*editable, id);
}

bool SceneEditorSelectionFilter::allowsExclusive(Archive::ArrayId kind, const bitvector& ids) const
{
    const bitvector* editable = editableSet(kind);
    if (!editable)
        return false;
    for (const std::size_t id : Zelkor::setBitIds(ids)) {
        if (!Zelkor::testBit(*editable, id))
            return false;
    }
    return true;
}

const bitvector* SceneEditorSelectionFilter::editableSet(Archive::ArrayId kind) const
{
    const SceneEditorAccess* editor = m_host.sceneEditor();
    if (!editor)
        return nullptr;
    const std::optional<int> type = editor->editedSceneType();
    if (!type || (*type != staticSceneType && *type != dynamicSceneType))
        return nullptr;
    if (kind == fixtureKind)
        return &editor->editableFixtures();
    if (kind == fixtureElementKind)
        return &editor->editableFixtureElements();
    return nullptr;
}
