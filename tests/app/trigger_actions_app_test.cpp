// Trigger actions in the running program: a project whose start-up trigger starts timeline
// Intro, directly or through a Quick Script, is opened and its simulation played from the
// simulation's Play action; Intro runs in the simulation and the log names the action.
#include "app_run.h"

#include "../script/user_api_log_capture.h"

#include "app/program_services.h"

#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"

#include "model/programming/cuelist.h"
#include "model/programming/timeline.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_action_type.h"
#include "model/trigger_condition.h"
#include "model/trigger_condition_type.h"
#include "model/trigger_directory.h"

#include "components/lx_engine/playback/playback_api.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QAction>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Timeline Intro and start-up trigger 1 whose one action starts it, or runs the Quick Script
// given instead, under the script condition given (none when empty); the timeline's id.
Archive::ObjectId addIntroAndItsStartupTrigger(int dbId, const QString& quickScript = QString(),
                                               const QString& conditionScript = QString())
{
    Archive::EditTransaction transaction(dbId);
    auto timeline = Archive::ObjectPtr<Timeline>::create();
    timeline->setUserObjectId(UserObjectId(1, QStringLiteral("Intro")));
    timeline->setLength(60000);
    Archive::ObjectId timelineId = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<Timeline>(), timelineId, timeline, dbId);
    // Its compiled cue list, under the same id: one minute long, so that Intro keeps running.
    auto cuelist = Archive::ObjectPtr<Cuelist>::create();
    cuelist->cues().resize(2);
    cuelist->cues()[0].number = 0;
    cuelist->cues()[1].number = 6000000;
    Archive::ObjectId cuelistId = timelineId;
    Archive::addObject(getArrayIdForType<Cuelist>(), cuelistId, cuelist, dbId);

    auto action = Archive::ObjectPtr<TriggerAction>::create();
    if (quickScript.isEmpty()) {
        action->data().setType(ACTION_START_TIMELINE);
        action->data().target = timelineId;
    } else {
        action->data().setType(ACTION_RUN_SCRIPT);
        action->data().target = 0xFFFFFFFFu; // no trigger script: the action's own text runs
        action->data().text = quickScript;
    }
    Archive::ObjectId actionId = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<TriggerAction>(), actionId, action, dbId);

    auto trigger = Archive::ObjectPtr<Trigger>::create();
    trigger->setUserObjectId(UserObjectId(1, QString()));
    TriggerData data;
    data.setType(TRIGGER_STARTUP);
    trigger->setData(data);
    trigger->insertAction(actionId, 0);
    Archive::ObjectId conditionId = Archive::INVALID_OBJECT;
    if (!conditionScript.isEmpty()) {
        auto condition = Archive::ObjectPtr<TriggerCondition>::create();
        condition->data().setType(CONDITION_SCRIPT);
        condition->data().script = 0xFFFFFFFFu; // the condition's own text runs
        condition->data().text = conditionScript;
        Archive::addObject(getArrayIdForType<TriggerCondition>(), conditionId, condition, dbId);
        trigger->insertCondition(conditionId, 0);
    }
    auto* directory = dynamic_cast<Archive::ArchiveDirectory<Trigger, 16u>*>(
        Archive::editObject(0, triggerDirectoryId, dbId).get());
    Archive::ObjectId triggerId = Archive::INVALID_OBJECT;
    if (directory != nullptr)
        directory->add(trigger, triggerId, dbId, 1);
    if (conditionId != Archive::INVALID_OBJECT)
        Archive::editObject<TriggerCondition>(conditionId, dbId)->setTriggerId(triggerId);
    transaction.commit();
    return timelineId;
}

} // namespace

TEST(TriggerActionsApp, PlayingTheSimulationStartsTheStartupTriggersTimeline)
{
    const ProgramServices services;
    UserApiTest::LogCapture log;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject(); }));
    const Archive::ObjectId intro = addIntroAndItsStartupTrigger(run.app->project()->databaseId());

    SimulationController* simulation = run.app->engine()->simulationController();
    ASSERT_NE(simulation, nullptr);
    QAction* play = simulation->actions().action(SimulatorActions::Play);
    ASSERT_TRUE(play->isEnabled());
    log.take();
    play->trigger();
    std::vector<UserApiTest::LoggedLine> lines;
    const UserApiTest::LoggedLine started{5, 2, "ACTION Start Timeline Intro"};
    EXPECT_TRUE(AppRun::waitUntil([&] {
        for (UserApiTest::LoggedLine& line : log.take())
            lines.push_back(line);
        return std::count(lines.begin(), lines.end(), started) > 0;
    }));
    EXPECT_TRUE(AppRun::waitUntil(
        [&] { return PlaybackAPI::isTimelineActive(static_cast<std::int32_t>(intro)); }));
}

TEST(TriggerActionsApp, AStartupTriggersQuickScriptStartsItsTimeline)
{
    const ProgramServices services;
    UserApiTest::LogCapture log;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject(); }));
    // The script is compiled when the action is committed and run by the action.
    const Archive::ObjectId intro = addIntroAndItsStartupTrigger(
        run.app->project()->databaseId(), QStringLiteral("get_timeline(1):start()"));

    SimulationController* simulation = run.app->engine()->simulationController();
    ASSERT_NE(simulation, nullptr);
    QAction* play = simulation->actions().action(SimulatorActions::Play);
    ASSERT_TRUE(play->isEnabled());
    play->trigger();
    EXPECT_TRUE(AppRun::waitUntil(
        [&] { return PlaybackAPI::isTimelineActive(static_cast<std::int32_t>(intro)); }));
}

// The start-up Quick Script starts Intro and then releases the whole show: Intro ends released.
TEST(TriggerActionsApp, AStartupScriptsReleaseAllReleasesTheRunningTimeline)
{
    const ProgramServices services;
    UserApiTest::LogCapture log;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject(); }));
    const Archive::ObjectId intro = addIntroAndItsStartupTrigger(
        run.app->project()->databaseId(), QStringLiteral("get_timeline(1):start() release_all(0)"));

    SimulationController* simulation = run.app->engine()->simulationController();
    ASSERT_NE(simulation, nullptr);
    QAction* play = simulation->actions().action(SimulatorActions::Play);
    ASSERT_TRUE(play->isEnabled());
    play->trigger();
    std::vector<UserApiTest::LoggedLine> lines;
    const auto released = [&] {
        for (const UserApiTest::LoggedLine& line : log.take())
            lines.push_back(line);
        for (const UserApiTest::LoggedLine& line : lines)
            if (line.text == "Script API: Release all in 0.00s")
                return true;
        return false;
    };
    ASSERT_TRUE(AppRun::waitUntil(released));
    EXPECT_TRUE(AppRun::waitUntil(
        [&] { return !PlaybackAPI::isTimelineActive(static_cast<std::int32_t>(intro)); }));
}

// The start-up trigger's script condition reads a constant and a function of the newest API
// version; it holds, so the action starts Intro.
TEST(TriggerActionsApp, AScriptConditionSeesTheWholeApi)
{
    const ProgramServices services;
    UserApiTest::LogCapture log;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject(); }));
    const Archive::ObjectId intro =
        addIntroAndItsStartupTrigger(run.app->project()->databaseId(), QString(),
                                     QStringLiteral("return WKQ8 == 118 and get_timeline ~= nil"));

    SimulationController* simulation = run.app->engine()->simulationController();
    ASSERT_NE(simulation, nullptr);
    QAction* play = simulation->actions().action(SimulatorActions::Play);
    ASSERT_TRUE(play->isEnabled());
    play->trigger();
    EXPECT_TRUE(AppRun::waitUntil(
        [&] { return PlaybackAPI::isTimelineActive(static_cast<std::int32_t>(intro)); }));
    bool conditionRan = false;
    for (const UserApiTest::LoggedLine& line : log.take()) {
        EXPECT_EQ(line.text.find("CONDITION Script: script returned"), std::string::npos)
            << line.text;
        conditionRan |= line.text.rfind("CONDITION Script: Quick Script executed", 0) == 0;
    }
    EXPECT_TRUE(conditionRan);
}
