#include "scene_editor_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "property_models/scene_property_model.h"

#include "widgets/context_widget.h"
#include "widgets/engine_model_action.h"
#include "widgets/scene/extended_function_editor_widget.h"
#include "widgets/scene/static_scene_context_widget.h"
#include "widgets/tovik_gui.h"

#include "plan/editable_fixture_selector.h"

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

// Selects the project's first Static scene and opens it with "Edit..."; the editor's state
// while it is open, else null (with a line naming the image that could not be made).
SceneEditorState* openFirstStaticScene(TovikApp& app, const char* image)
{
    TovikGui* window = app.mainWindow();
    TovikAppEngine* engine = app.engine();
    const Archive::ObjectId sceneId =
        app.isProjectOpen() ? firstStaticScene() : Archive::INVALID_OBJECT;
    TovikSelectionManager* selection = engine ? engineSelectionManager(*engine) : nullptr;
    EngineService* member = engine ? engine->service(scenePropertyModelMember) : nullptr;
    auto* model = member ? dynamic_cast<ScenePropertyModel*>(member->object()) : nullptr;
    if (!window || sceneId == Archive::INVALID_OBJECT || !selection || !model) {
        std::fprintf(stderr, "no project with a Static scene is open for %s\n", image);
        return nullptr;
    }
    selection->selectScene(sceneId, 5);
    QCoreApplication::processEvents();
    model->action(ScenePropertyModel::Edit)->trigger();
    QCoreApplication::processEvents();
    SceneEditorState* state = engine->stateMachine().sceneEditor();
    if (!state->active()) {
        std::fprintf(stderr, "Edit... did not open the scene editor for %s\n", image);
        return nullptr;
    }
    return state;
}

} // namespace

bool writeSceneEditorModeImage(TovikApp& app, const QString& folder)
{
    SceneEditorState* state = openFirstStaticScene(app, "scene-editor-mode.png");
    if (!state)
        return false;
    const bool ok =
        writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/scene-editor-mode.png"));
    state->cancelAction()->trigger();
    QCoreApplication::processEvents();
    return ok;
}

bool writeSceneEditorStaticImage(TovikApp& app, const QString& folder)
{
    SceneEditorState* state = openFirstStaticScene(app, "scene-editor-static.png");
    if (!state)
        return false;
    TovikGui* window = app.mainWindow();
    // The strip has no meta-object of its own, so findChild cannot tell it apart.
    StaticSceneContextWidget* strip = nullptr;
    if (window->contextPanel())
        for (QWidget* child : window->contextPanel()->findChildren<QWidget*>())
            if ((strip = dynamic_cast<StaticSceneContextWidget*>(child)))
                break;
    if (!strip) {
        std::fprintf(stderr, "Edit... showed no card strip for scene-editor-static.png\n");
        return false;
    }
    // The colour fixtures selected, the extended cards open.
    strip->selector().action(EditableFixtureSelector::Colour)->trigger();
    QCoreApplication::processEvents();
    if (!strip->extendedCard()->toggleAction()->isChecked())
        strip->extendedCard()->toggleAction()->trigger();
    QCoreApplication::processEvents();
    const bool ok = writeWindowImage(*window, folder + QStringLiteral("/scene-editor-static.png"));
    state->cancelAction()->trigger();
    QCoreApplication::processEvents();
    return ok;
}
