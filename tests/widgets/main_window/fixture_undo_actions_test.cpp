// What a person sees of a fixture creation in the running application: the undo action names
// it, and the window's undo and redo keys take the fixtures away and bring the same ones back.
#include "app_run.h"

#include "widgets/main_window_engine_services.h"
#include "widgets/style_engine_services.h"
#include "widgets/tovik_gui.h"

#include "commands/create_fixture_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/space.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

std::set<Archive::ObjectId> undoActionFixtureIds()
{
    std::set<Archive::ObjectId> ids;
    Archive::ObjectIterator<Fixture> it;
    while (it.next())
        ids.insert(it.id());
    return ids;
}

class FixtureUndoActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerStyleEngineServices();
        registerUndoEngineServices();
        registerMainWindowEngineService();
    }
    void TearDown() override { EngineServiceFactories::clearAll(); }
};

TEST_F(FixtureUndoActions, UndoAndRedoKeysTakeAwayAndBringBackTheNewFixtures)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    TovikGui* window = run.app->mainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(run.app->newProject());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    const FixtureModelKey key(1, 77, 0);
    Archive::ObjectId spaceId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(0);
        Archive::addObject(getArrayIdForType<Space>(), spaceId,
                           Archive::ObjectPtr<Space>::create());
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->spec().key = key;
        model->spec().name = QStringLiteral("Wash");
        model->setElements({FixtureModelElement()});
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureModel>(), modelId, model);
        UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>::findCurrent(modelId));
        transaction.commit();
    }
    TovikUndoManager* undo = engineUndoManager(*run.app->engine());
    ASSERT_NE(undo, nullptr);
    std::unique_ptr<CreateFixtureCommand> command = std::make_unique<CreateFixtureCommand>(
        key, spaceId, std::vector<QPoint>{QPoint(0, 0), QPoint(40, 0)}, *run.app->engine());
    ASSERT_TRUE(undo->push(command));
    EXPECT_EQ(undo->undoAction()->text(), QStringLiteral("Undo New Fixture"));
    // The keys reach the actions through the project tool bar, once the project page shows.
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            for (QWidget* widget : undo->undoAction()->associatedWidgets())
                if (widget->isVisible())
                    return true;
            return false;
        },
        5000));
    const auto created = undoActionFixtureIds();
    EXPECT_EQ(created.size(), 2u);

    // Through the window system's path, as a person's key press arrives.
    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(undoActionFixtureIds().empty());
    EXPECT_EQ(undo->redoAction()->text(), QStringLiteral("Redo New Fixture"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(undoActionFixtureIds(), created);
    EXPECT_TRUE(run.ui->messages.isEmpty());
    run.ui->answers.push_back(AppUserInterface::Discard);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

} // namespace
