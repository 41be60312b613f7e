// A project's triggers and trigger scripts in the program as main builds it: a new project with
// a space, two fixtures and two static scenes; the project then holds, as a stored project
// brings them, a start-up trigger that starts the red scene and a scene-started trigger on it
// that runs a script, which prints and starts the blue scene, and a start-up trigger whose
// Quick Script fails as it runs. Playing the simulation fires them: the fixtures put out blue,
// the log carries the script's print and the failure. Saved and opened again, the project does
// the same.
#include "program_road.h"

#include "support/database_contents.h"
#include "support/new_project_fixture_types.h"

#include "commands/delete_scene_command.h"
#include "commands/tovik_undo_manager.h"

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
#include "model/trigger_condition.h"
#include "model/trigger_condition_type.h"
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
#include <QUndoStack>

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

// The objects one added trigger is made of.
struct AddedTrigger
{
    Archive::ObjectId trigger = Archive::INVALID_OBJECT;
    Archive::ObjectId condition = Archive::INVALID_OBJECT;
    Archive::ObjectId action = Archive::INVALID_OBJECT;
};

// A trigger numbered in the project's trigger directory with one action and, when given, one
// condition; inside the caller's edit.
void addTrigger(int dbId, double number, const QString& name, const TriggerData& data,
                const TriggerActionData& actionData, AddedTrigger* added = nullptr,
                const TriggerConditionData* conditionData = nullptr)
{
    AddedTrigger made;
    TriggerAction action;
    action.data() = actionData;
    Archive::addObject(18, made.action, Archive::ObjectPtr<TriggerAction>::create(action), dbId);
    auto trigger = Archive::ObjectPtr<Trigger>::create();
    trigger->setUserObjectId(UserObjectId(static_cast<std::uint32_t>(number), name));
    trigger->setData(data);
    trigger->setConsumesEvent(false);
    trigger->insertAction(made.action, 0);
    if (conditionData) {
        auto condition = Archive::ObjectPtr<TriggerCondition>::create();
        condition->data() = *conditionData;
        Archive::addObject(17, made.condition, condition, dbId);
        trigger->insertCondition(made.condition, 0);
    }
    auto* directory =
        dynamic_cast<Directory*>(Archive::editObject(0, triggerDirectoryId, dbId).get());
    ASSERT_NE(directory, nullptr) << "the project has no trigger directory";
    directory->add(trigger, made.trigger, dbId, number);
    ASSERT_NE(made.trigger, Archive::INVALID_OBJECT);
    if (added)
        *added = made;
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

// A scene that a trigger, its condition and its "Start Scene" action name is deleted in the
// program: all three then name no scene, so that none starts a scene that later gets the freed
// id; undo gives each its scene back, redo takes it again.
TEST_F(TriggerSimulationRoad, DeletingASceneClearsTheTriggersThatNameItAndUndoGivesThemBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Named.tsproj"));
    presetNewProjectFixtureTypes({rgbType()});
    std::uint32_t red = Archive::INVALID_OBJECT;
    std::uint32_t redContent = Archive::INVALID_OBJECT;
    AddedTrigger named;
    {
        AppRun run({});
        ProgramRoad road(run);
        std::uint32_t space = Archive::INVALID_OBJECT;
        const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 2, space);
        ASSERT_EQ(fixtures.size(), 2u);
        red = road.editStaticScene(space, RGBData::fromRgb(255, 0, 0));
        ASSERT_NE(red, Archive::INVALID_OBJECT);
        ASSERT_TRUE(road.commitEdit());
        ASSERT_TRUE(waitForBuilds());
        const int dbId = road.dbId();
        redContent = Archive::ConstObjectPtr<Scene>::find(red, dbId)->content();
        {
            Archive::EditTransaction transaction(dbId);
            TriggerData started = triggerOf(TRIGGER_SCENE_STARTED);
            started.scene = redContent;
            TriggerConditionData onStage;
            onStage.setType(CONDITION_SCENE_ONSTAGE);
            onStage.scene = redContent;
            TriggerActionData startRed;
            startRed.setType(ACTION_START_SCENE);
            startRed.target = redContent;
            ASSERT_NO_FATAL_FAILURE(addTrigger(dbId, 1, QStringLiteral("Red again"), started,
                                               startRed, &named, &onStage));
            transaction.commit();
        }
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }

    AppRun reopened({path}, AppRun::EditsMarkModified);
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(reopened); }));
    ProgramRoad road(reopened);
    endWalkthrough(road.engine());
    ASSERT_TRUE(waitForBuilds());
    const int dbId = road.dbId();
    const auto names = [&] {
        const auto trigger = Archive::ConstObjectPtr<Trigger>::find(named.trigger, dbId);
        const auto condition =
            Archive::ConstObjectPtr<TriggerCondition>::find(named.condition, dbId);
        const auto action = Archive::ConstObjectPtr<TriggerAction>::find(named.action, dbId);
        if (!trigger || !condition || !action)
            return std::vector<std::uint32_t>();
        return std::vector<std::uint32_t>{trigger->data().scene, condition->data().scene,
                                          action->data().target, action->data().targetVariable};
    };
    const std::vector<std::uint32_t> before{redContent, redContent, redContent, 0xFFFFu};
    ASSERT_EQ(names(), before);
    settle();
    const DatabaseContents kept = databaseContents(dbId);

    bitvector scenes(red + 1);
    scenes.set(red);
    auto deletion = std::make_unique<DeleteSceneCommand>(scenes, road.engine());
    ASSERT_TRUE(road.undo().push(deletion));
    settle();
    ASSERT_TRUE(waitForBuilds());
    const std::vector<std::uint32_t> none{Archive::INVALID_OBJECT, Archive::INVALID_OBJECT,
                                          Archive::INVALID_OBJECT, 0xFFFFu};
    EXPECT_EQ(names(), none) << "the deleted scene is still named";
    const DatabaseContents deleted = databaseContents(dbId);

    QUndoStack& stack = road.undo().projectStack();
    stack.undo();
    settle();
    ASSERT_TRUE(waitForBuilds());
    EXPECT_EQ(names(), before);
    EXPECT_EQ(databaseDifferencesText(kept, databaseContents(dbId)), "");
    stack.redo();
    settle();
    ASSERT_TRUE(waitForBuilds());
    EXPECT_EQ(names(), none);
    EXPECT_EQ(databaseDifferencesText(deleted, databaseContents(dbId)), "");
    reopened.app->setProjectModified(false);
    EXPECT_TRUE(reopened.app->closeCurrentProject());
}
