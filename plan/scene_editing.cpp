#include "plan/scene_editing.h"

#include "appengine/engine_service.h"
#include "appengine/scene_editor_access.h"
#include "appengine/tovik_app_engine.h"

#include "model/programming/scene.h"

#include "archive/const_object_ptr.h"

#include <QMetaMethod>
#include <QObject>

namespace SceneEditing {

namespace {

Archive::ConstObjectPtr<Scene> currentScene(const SceneEditorAccess* editor)
{
    const int id = editor ? editor->currentSceneId() : -1;
    if (id < 0)
        return {};
    return Archive::ConstObjectPtr<Scene>::find(static_cast<Archive::ObjectId>(id));
}

} // namespace

SceneEditorAccess* editor(const TovikAppEngine& engine)
{
    return SceneEditorAccess::of(engine);
}

QObject* editorObject(const TovikAppEngine& engine)
{
    EngineService* service = engine.service(editorMember);
    return service ? service->object() : nullptr;
}

std::uint8_t currentSceneType(const SceneEditorAccess* editor)
{
    const auto scene = currentScene(editor);
    return scene ? scene->type() : noScene;
}

bool isEditingStaticOrDynamic(const SceneEditorAccess* editor)
{
    const std::uint8_t type = currentSceneType(editor);
    return type == Scene::Static || type == Scene::Dynamic;
}

Archive::ObjectId currentSceneSpace(const SceneEditorAccess* editor)
{
    const auto scene = currentScene(editor);
    return scene ? scene->location().spaceId : Archive::INVALID_OBJECT;
}

void connectCurrentSceneChanged(QObject* editorObject, QObject* receiver, const char* slot)
{
    if (!editorObject || !receiver)
        return;
    const QMetaMethod target =
        receiver->metaObject()->method(receiver->metaObject()->indexOfSlot(slot));
    const QMetaObject* meta = editorObject->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == "currentSceneChanged")
            QObject::connect(editorObject, method, receiver, target);
    }
}

} // namespace SceneEditing
