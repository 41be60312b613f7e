// A project's triggers and trigger scripts in the program as main builds it: a new project with
// a space, two fixtures and two static scenes; the project then holds, as a stored project
// brings them, a start-up trigger that starts the red scene and a scene-started trigger on it
// that runs a script, which prints and starts the blue scene, and a start-up trigger whose
// Quick Script fails as it runs. Playing the simulation fires them: the fixtures put out blue,
// the log carries the script's print and the failure. Saved and opened again, the project does
// the same.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "appengine/project_simulation_state.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_action_data.h"
#include "model/trigger_action_type.h"
#include "model/trigger_data.h"
#include "model/trigger_directory.h"
#include "model/trigger_script.h"
#include "model/trigger_type.h"

#include "zelkor_core/logging.h"
#include "zelkor_core/rgb_data.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace EndToEnd;

// Every line of the categorised log while it lives.
class LogLines
{
public:
    LogLines() { addLogSink(&LogLines::record, this); }
    ~LogLines() { removeLogSink(&LogLines::record, this); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool contains(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& line : m_lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::string all() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string text;
        for (const std::string& line : m_lines)
            text += line;
        return text;
    }

private:
    static void record(unsigned int, long, const char* text, void* context)
    {
        auto* log = static_cast<LogLines*>(context);
        std::lock_guard<std::mutex> lock(log->m_mutex);
        log->m_lines.emplace_back(text);
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

using Directory = Archive::ArchiveDirectory<Trigger, 16u>;

TriggerData triggerOf(std::int32_t type)
{
    TriggerData data;
    data.setType(type);
    data.timeline = 0xFFFFFFFFu;
    data.group = 0xFFFFFFFFu;
    data.flag = 0xFFFFFFFFu;
    data.scene = 0xFFFFFFFFu;
    return data;
}

// A trigger numbered in the project's trigger directory with one action; inside the caller's
// edit.
void addTrigger(int dbId, double number, const QString& name, const TriggerData& data,
                const TriggerActionData& actionData)
{
    TriggerAction action;
    action.data() = actionData;
    Archive::ObjectId actionId = Archive::INVALID_OBJECT;
    Archive::addObject(18, actionId, Archive::ObjectPtr<TriggerAction>::create(action), dbId);
    auto trigger = Archive::ObjectPtr<Trigger>::create();
    trigger->setUserObjectId(UserObjectId(static_cast<std::uint32_t>(number), name));
    trigger->setData(data);
    trigger->setConsumesEvent(false);
    trigger->insertAction(actionId, 0);
    auto* directory =
        dynamic_cast<Directory*>(Archive::editObject(0, triggerDirectoryId, dbId).get());
    ASSERT_NE(directory, nullptr) << "the project has no trigger directory";
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    directory->add(trigger, id, dbId, number);
    ASSERT_NE(id, Archive::INVALID_OBJECT);
}

class TriggerSimulationRoad : public ::testing::Test
{
protected:
    bool channelsShow(AppRun& run, const QColor& colour)
    {
        ProgramRoad road(run);
        const std::vector<QColor> out = road.channelColours(universe, 2);
        return out.size() == 2u && out[0] == colour && out[1] == colour;
    }

    // Play in the simulation's controls; the simulation then runs.
    static bool play(TovikAppEngine& engine)
    {
        ProjectSimulationState* simulating = engine.stateMachine().projectSimulationActive();
        SimulationController* simulation = engine.simulationController();
        if (!simulation)
            return false;
        simulation->actions().action(SimulatorActions::Play)->trigger();
        return AppRun::waitUntil([&] { return simulating->active(); }, 10000);
    }

    static void stop(TovikAppEngine& engine)
    {
        engine.simulationController()->actions().action(SimulatorActions::Stop)->trigger();
        settle();
    }

    std::uint32_t universe = Archive::INVALID_OBJECT;
};

} // namespace

TEST_F(TriggerSimulationRoad, TheTriggersFireAndTheScriptActsBeforeAndAfterReopening)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Triggers.tsproj"));
    LogLines log;
    presetNewProjectFixtureTypes({rgbType()});
    {
        AppRun run({});
        ProgramRoad road(run);
        std::uint32_t space = Archive::INVALID_OBJECT;
        const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 2, space);
        ASSERT_EQ(fixtures.size(), 2u);
        universe = road.patchFixtures(fixtures, 3);
        ASSERT_NE(universe, Archive::INVALID_OBJECT);
        const std::uint32_t red = road.editStaticScene(space, RGBData::fromRgb(255, 0, 0));
        ASSERT_NE(red, Archive::INVALID_OBJECT);
        ASSERT_TRUE(road.commitEdit());
        const std::uint32_t blue = road.editStaticScene(space, RGBData::fromRgb(0, 0, 255));
        ASSERT_NE(blue, Archive::INVALID_OBJECT);
        ASSERT_TRUE(road.commitEdit());
        ASSERT_TRUE(waitForBuilds());

        const int dbId = road.dbId();
        const std::uint32_t redContent = Archive::ConstObjectPtr<Scene>::find(red, dbId)->content();
        const std::uint32_t blueContent =
            Archive::ConstObjectPtr<Scene>::find(blue, dbId)->content();
        const std::uint32_t blueNumber =
            Archive::ConstObjectPtr<StaticScene>::find(blueContent, dbId)->userObjectId().number();
        {
            Archive::EditTransaction transaction(dbId);
            auto script = Archive::ObjectPtr<TriggerScript>::create();
            script->setUserObjectId(UserObjectId(1, QStringLiteral("Blue after red")));
            script->setSource(QStringLiteral("print('red is on, now blue')\n"
                                             "get_scene(%1):start()\n")
                                  .arg(blueNumber));
            Archive::ObjectId scriptId = Archive::INVALID_OBJECT;
            Archive::addObject(29, scriptId, script, dbId);

            TriggerActionData startRed;
            startRed.setType(ACTION_START_SCENE);
            startRed.target = redContent;
            ASSERT_NO_FATAL_FAILURE(addTrigger(dbId, 1, QStringLiteral("At start-up"),
                                               triggerOf(TRIGGER_STARTUP), startRed));
            TriggerData redStarted = triggerOf(TRIGGER_SCENE_STARTED);
            redStarted.scene = redContent;
            TriggerActionData runScript;
            runScript.setType(ACTION_RUN_SCRIPT);
            runScript.target = scriptId;
            ASSERT_NO_FATAL_FAILURE(
                addTrigger(dbId, 2, QStringLiteral("Red started"), redStarted, runScript));
            // A Quick Script that fails as it runs: the log says so and the other triggers act.
            TriggerActionData failing;
            failing.setType(ACTION_RUN_SCRIPT);
            failing.target = 0xFFFFFFFFu;
            failing.text = QStringLiteral("local missing = nil\nmissing.level = 1\n");
            ASSERT_NO_FATAL_FAILURE(
                addTrigger(dbId, 3, QStringLiteral("Fails"), triggerOf(TRIGGER_STARTUP), failing));
            transaction.commit();
        }
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
        ASSERT_TRUE(openRecentShown(run, path));

        TovikAppEngine& engine = *run.app->engine();
        ASSERT_TRUE(play(engine));
        EXPECT_TRUE(AppRun::waitUntil([&] { return channelsShow(run, QColor(0, 0, 255)); }, 10000))
            << "the triggers did not bring the blue scene: " << log.all();
        EXPECT_TRUE(log.contains("red is on, now blue")) << log.all();
        EXPECT_TRUE(log.contains("ACTION Run Script: Failed to run script")) << log.all();
        stop(engine);
        ASSERT_TRUE(run.app->closeCurrentProject());
    }

    AppRun reopened({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(reopened); }));
    ProgramRoad road(reopened);
    endWalkthrough(road.engine());
    ASSERT_TRUE(play(road.engine()));
    EXPECT_TRUE(AppRun::waitUntil([&] { return channelsShow(reopened, QColor(0, 0, 255)); }, 10000))
        << "reopened, the triggers did not bring the blue scene: " << log.all();
    stop(road.engine());
    reopened.app->setProjectModified(false);
    EXPECT_TRUE(reopened.app->closeCurrentProject());
}
