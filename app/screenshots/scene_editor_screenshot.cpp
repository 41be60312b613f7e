#include "scene_editor_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "property_models/scene_property_model.h"

#include "widgets/engine_model_action.h"
#include "widgets/tovik_gui.h"

#include "appengine/engine_service.h"
#include "appengine/scene_editor_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"

#include "model/programming/scene.h"

#include "archive/object_iterator.h"

#include <QAction>
#include <QCoreApplication>
#include <QString>

#include <cstdio>

namespace {

Archive::ObjectId firstStaticScene()
{
    for (Archive::ObjectIterator<Scene> scenes; scenes.next();)
        if (scenes.get()->type() == Scene::Static)
            return scenes.id();
    return Archive::INVALID_OBJECT;
}

} // namespace

bool writeSceneEditorModeImage(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    TovikAppEngine* engine = app.engine();
    const Archive::ObjectId sceneId =
        app.isProjectOpen() ? firstStaticScene() : Archive::INVALID_OBJECT;
    TovikSelectionManager* selection = engine ? engineSelectionManager(*engine) : nullptr;
    EngineService* member = engine ? engine->service(scenePropertyModelMember) : nullptr;
    auto* model = member ? dynamic_cast<ScenePropertyModel*>(member->object()) : nullptr;
    if (!window || sceneId == Archive::INVALID_OBJECT || !selection || !model) {
        std::fprintf(stderr, "no project with a Static scene is open for scene-editor-mode.png\n");
        return false;
    }
    selection->selectScene(sceneId, 5);
    QCoreApplication::processEvents();
    model->action(ScenePropertyModel::Edit)->trigger();
    QCoreApplication::processEvents();
    SceneEditorState* state = engine->stateMachine().sceneEditor();
    if (!state->active()) {
        std::fprintf(stderr, "Edit... did not open the scene editor for scene-editor-mode.png\n");
        return false;
    }
    const bool ok = writeWindowImage(*window, folder + QStringLiteral("/scene-editor-mode.png"));
    state->cancelAction()->trigger();
    QCoreApplication::processEvents();
    return ok;
}
