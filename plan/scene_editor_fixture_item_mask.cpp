#include "plan/scene_editor_fixture_item_mask.h"

#include "appengine/scene_editor_access.h"

#include "model/programming/scene.h"

#include "archive/const_object_ptr.h"

#include <QMetaMethod>

namespace {

constexpr int sceneScopeMode = 2;

} // namespace

SceneEditorFixtureItemMask::SceneEditorFixtureItemMask(SceneEditorAccess* editor,
                                                       QObject* editorObject)
    : m_editor(editor)
{
    if (!editor || !editorObject)
        return;
    // The signal's argument is not needed: the slot asks the editor for its current scene.
    const QMetaObject* meta = editorObject->metaObject();
    const QMetaMethod slot =
        metaObject()->method(metaObject()->indexOfSlot("onCurrentSceneChanged()"));
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == "currentSceneChanged")
            QObject::connect(editorObject, method, this, slot);
    }
}

void SceneEditorFixtureItemMask::onCurrentSceneChanged()
{
    const int sceneId = m_editor ? m_editor->currentSceneId() : -1;
    const auto scene =
        sceneId < 0 ? Archive::ConstObjectPtr<Scene>()
                    : Archive::ConstObjectPtr<Scene>::find(static_cast<Archive::ObjectId>(sceneId));
    setScope(scene ? scene->location().spaceId : Archive::INVALID_OBJECT, sceneScopeMode);
}
