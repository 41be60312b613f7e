// What a person sees of "Create Space" in the running application: after the command is pushed
// on the engine's undo manager, the tool bar's Undo button names it, and Ctrl+Z on the main
// window takes the space and its off scene out of the project database again.
#include "app/tovik_app.h"
#include "app_run.h"

#include "commands/create_space_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"

#include "widgets/tovik_gui.h"

#include "model/programming/scene.h"
#include "model/space.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QAction>
#include <QPolygonF>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

bool createSpaceProjectShown(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->mainWindow() && run.app->mainWindow()->isVisible();
}

bool createdSpaceHasOffScene(std::uint32_t spaceId, int dbId)
{
    Archive::ObjectIterator<Scene> it(dbId);
    while (it.next())
        if (it.get()->type() == Scene::Off && it.get()->location().spaceId == spaceId)
            return true;
    return false;
}

TEST(AppCreateSpace, TheUndoButtonNamesItAndCtrlZTakesTheSpaceOut)
{
    // The undo manager as the program registers it; the run's other services stay as they are.
    registerUndoEngineServices();
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return createSpaceProjectShown(run); }));
    TovikApp& app = *run.app;
    const int dbId = app.project()->databaseId();
    TovikUndoManager* undo = engineUndoManager(*app.engine());
    ASSERT_NE(undo, nullptr);

    auto command = std::make_unique<CreateSpaceCommand>(
        0, QPointF(20, 20), QPolygonF(QRectF(0, 0, 40, 40)), *app.engine());
    auto* created = command.get();
    ASSERT_TRUE(undo->push(command));
    const std::uint32_t spaceId = created->createdSpace();
    ASSERT_TRUE(Archive::findObject<Space>(spaceId, dbId));
    EXPECT_TRUE(createdSpaceHasOffScene(spaceId, dbId));

    QToolBar* toolBar = app.mainWindow()->projectToolBar();
    ASSERT_NE(toolBar, nullptr);
    auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(undo->undoAction()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Undo Create Space"));
    EXPECT_TRUE(undo->undoAction()->isEnabled());
    // The project page takes input once the new-project helper has gone.
    ASSERT_TRUE(AppRun::waitUntil([&] { return button->isEnabled(); }, 10000));

    app.mainWindow()->activateWindow();
    QTest::keyClick(app.mainWindow(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(
        AppRun::waitUntil([&] { return !Archive::findObject<Space>(spaceId, dbId); }, 10000));
    EXPECT_FALSE(createdSpaceHasOffScene(spaceId, dbId));
    EXPECT_NE(button->text(), QStringLiteral("Create Space"));
}

} // namespace
