// The trigger run time in the running program: a project with a start-up trigger is opened and
// its simulation played from the simulation's Play action; the start-up event reaches the
// trigger, which logs its match.
#include "app_run.h"

#include "../script/user_api_log_capture.h"

#include "app/program_services.h"

#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"

#include "model/trigger.h"
#include "model/trigger_directory.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QAction>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void addStartupTrigger(int dbId, double number)
{
    auto trigger = Archive::ObjectPtr<Trigger>::create();
    trigger->setUserObjectId(UserObjectId(static_cast<std::uint32_t>(number), QString()));
    TriggerData data;
    data.setType(TRIGGER_STARTUP);
    trigger->setData(data);
    Archive::EditTransaction transaction(dbId);
    auto* directory = dynamic_cast<Archive::ArchiveDirectory<Trigger, 16u>*>(
        Archive::editObject(0, triggerDirectoryId, dbId).get());
    ASSERT_NE(directory, nullptr);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    directory->add(trigger, id, dbId, number);
    transaction.commit();
}

} // namespace

TEST(TriggerRuntimeApp, PlayingTheSimulationFiresTheStartupTrigger)
{
    const ProgramServices services;
    UserApiTest::LogCapture log;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject(); }));
    addStartupTrigger(run.app->project()->databaseId(), 1);

    SimulationController* simulation = run.app->engine()->simulationController();
    ASSERT_NE(simulation, nullptr);
    QAction* play = simulation->actions().action(SimulatorActions::Play);
    ASSERT_TRUE(play->isEnabled());
    log.take();
    play->trigger();
    std::vector<UserApiTest::LoggedLine> lines;
    const UserApiTest::LoggedLine matched{5, 4, "Trigger 1 (Startup): Matched"};
    EXPECT_TRUE(AppRun::waitUntil([&] {
        for (UserApiTest::LoggedLine& line : log.take())
            lines.push_back(line);
        return std::count(lines.begin(), lines.end(), matched) > 0;
    }));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), matched), 1);
}
