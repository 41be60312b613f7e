// What a person sees of a turn of placed fixtures in the running application: the tool bar's
// Undo button names the step, and the window's undo key gives the instance its old angle back
// in the project database.
#include "app_run.h"

#include "widgets/main_window_engine_services.h"
#include "widgets/style_engine_services.h"
#include "widgets/tovik_gui.h"

#include "commands/offset_fixture_instance_angle_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/space.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class FixtureAngleUndo : public ::testing::Test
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

QToolButton* visibleButtonOf(QAction* action)
{
    for (QWidget* widget : action->associatedWidgets())
        if (auto* button = qobject_cast<QToolButton*>(widget); button && button->isVisible())
            return button;
    return nullptr;
}

TEST_F(FixtureAngleUndo, TheUndoButtonNamesTheTurnAndTheUndoKeyTurnsBack)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    TovikGui* window = run.app->mainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(run.app->newProject());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(0);
        Archive::ObjectId spaceId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Space>(), spaceId,
                           Archive::ObjectPtr<Space>::create());
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Fixture>(), fixtureId,
                           Archive::ObjectPtr<Fixture>::create());
        auto instance = Archive::ObjectPtr<FixtureInstance>::create();
        instance->setFixtureId(fixtureId);
        instance->setLocation(SpaceLocation(spaceId, QPointF(0, 0)));
        instance->setAngle(350);
        Archive::addObject(getArrayIdForType<FixtureInstance>(), instanceId, instance);
        transaction.commit();
    }
    TovikUndoManager* undo = engineUndoManager(*run.app->engine());
    ASSERT_NE(undo, nullptr);
    bitvector selected(4000);
    selected.set(instanceId);
    auto command = std::make_unique<OffsetFixtureInstanceAngleCommand>(selected, 20);
    ASSERT_TRUE(undo->push(command));
    EXPECT_EQ(Archive::findObject<FixtureInstance>(instanceId)->getAngle(), 10);

    QToolButton* button = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return (button = visibleButtonOf(undo->undoAction())) != nullptr; }, 5000));
    EXPECT_EQ(undo->undoAction()->text(), QStringLiteral("Undo Set Fixture Angle"));
    EXPECT_TRUE(undo->undoAction()->isEnabled());
    EXPECT_TRUE(AppRun::waitUntil([&] { return button->isEnabled(); }, 2000))
        << button->parentWidget()->metaObject()->className() << " enabled "
        << button->parentWidget()->isEnabled();
    EXPECT_TRUE(button->toolTip().contains(QStringLiteral("Set Fixture Angle")))
        << button->toolTip().toStdString();
    const QString shot = qEnvironmentVariable("ZELKOR_UNDO_SHOT");
    if (!shot.isEmpty())
        window->grab().save(shot);

    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Archive::findObject<FixtureInstance>(instanceId)->getAngle(), 350);
    EXPECT_EQ(undo->redoAction()->text(), QStringLiteral("Redo Set Fixture Angle"));
    EXPECT_TRUE(run.ui->messages.isEmpty());
    run.ui->answers.push_back(AppUserInterface::Discard);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

} // namespace
