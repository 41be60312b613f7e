// What a person sees of a static scene's "Edit..." in the running application: the state tool
// bar reads "Editing <name>" with Commit and Cancel, and Commit puts the whole edit on the
// undo menu as one "Edit Scene" step.
#include "app_run.h"

#include "app/program_services.h"

#include "property_models/scene_property_model.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/engine_model_action.h"
#include "widgets/state_tool_bar.h"
#include "widgets/tovik_gui.h"

#include "appengine/engine_service.h"
#include "appengine/scene_editor_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/programming/scene.h"
#include "model/programming/static_scene.h"

#include "zelkor_core/app/archive_project.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

bool sceneProjectOpen(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->objectTransponderCount() > 0 && run.app->mainWindow() &&
           run.app->mainWindow()->isVisible();
}

// A Static scene named "Foyer" in the root space with a static scene of its own.
Archive::ObjectId addStaticScene(int dbId)
{
    Archive::EditTransaction transaction(dbId);
    Archive::ObjectId content = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<StaticScene>(), content,
                       Archive::ObjectPtr<StaticScene>::create(), dbId);
    auto scene = Archive::ObjectPtr<Scene>::create();
    scene->setType(Scene::Static);
    scene->setLocation(SpaceLocation(0, QPointF(500, 500)));
    scene->setUserName(QStringLiteral("Foyer"));
    scene->setContent(content);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<Scene>(), id, scene, dbId);
    transaction.commit();
    return id;
}

QToolButton* buttonOf(QWidget& bar, const QAction* action, bool visible)
{
    for (QToolButton* button : bar.findChildren<QToolButton*>())
        if (button->defaultAction() == action && (button->isVisible() || !visible))
            return button;
    return nullptr;
}

bool showsText(QWidget& bar, const QString& text)
{
    for (QLabel* label : bar.findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text)
            return true;
    return false;
}

TEST(SceneEditorApp, EditShowsTheModeAndCommitIsOneEditSceneStep)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Scenes.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return sceneProjectOpen(run); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();
    const Archive::ObjectId sceneId = addStaticScene(dbId);
    engineSelectionManager(engine)->selectScene(sceneId, 5);
    QCoreApplication::processEvents();

    EngineService* member = engine.service(scenePropertyModelMember);
    auto* model = member ? dynamic_cast<ScenePropertyModel*>(member->object()) : nullptr;
    ASSERT_NE(model, nullptr);
    QAction* edit = model->action(ScenePropertyModel::Edit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Edit..."));
    ASSERT_TRUE(AppRun::waitUntil([&] { return edit->isEnabled(); }));
    edit->trigger();
    SceneEditorState* state = engine.stateMachine().sceneEditor();
    ASSERT_TRUE(AppRun::waitUntil([&] { return state->active(); }));

    TovikGui& window = *app.mainWindow();
    QWidget& bar = *window.stateToolBar();
    ASSERT_TRUE(AppRun::waitUntil([&] { return showsText(bar, QStringLiteral("Editing Foyer")); }));
    // Cancel may sit in the bar's overflow on a narrow screen.
    QToolButton* cancel = buttonOf(bar, state->cancelAction(), false);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    ASSERT_TRUE(AppRun::waitUntil([&] { return buttonOf(bar, state->commitAction(), true); }));
    QToolButton* commit = buttonOf(bar, state->commitAction(), true);
    EXPECT_EQ(commit->text(), QStringLiteral("Commit"));

    // A change of the project made while the edit runs belongs to the edit.
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Scene>::edit(sceneId, dbId)->setUserName(QStringLiteral("Hall"));
        transaction.commit();
    }
    TovikUndoManager* undo = engineUndoManager(engine);
    ASSERT_NE(undo, nullptr);
    const int steps = undo->projectStack().count();
    QTest::mouseClick(commit, Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !state->active(); }));
    EXPECT_EQ(undo->projectStack().count(), steps + 1);
    EXPECT_TRUE(undo->undoAction()->text().contains(QStringLiteral("Edit Scene")))
        << undo->undoAction()->text().toStdString();
    undo->undoAction()->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] {
        return Archive::ConstObjectPtr<Scene>::find(sceneId, dbId)->getUserName() ==
               QStringLiteral("Foyer");
    }));
}

} // namespace
