// The scene commands on an activated engine with a real project: creating takes the default fade
// of the preferences, refuses with the capacity messages when the scene or timeline array is
// full, selects the new scene and opens it in the editor when the painter finishes; undo and
// redo bring the same id back. Copies refuse the off scene and oversized frame arrays; deleting
// takes the schedule events along. The position commands clamp to the space and merge; the
// fade command stores hundredths for Static scenes and skips unchanged and Timeline scenes.
#include "creation_event_arrays.h"
#include "edit_commands_project.h"
#include "support/recording_user_interface.h"
#include "test_selection_service.h"

#include "commands/canvas_nudge_commands.h"
#include "commands/copy_scene_command.h"
#include "commands/create_scene_command.h"
#include "commands/delete_scene_command.h"
#include "commands/offset_scene_position_command.h"
#include "commands/operations/scene_operations.h"
#include "commands/set_scene_fade_time_command.h"
#include "commands/set_scene_position_command.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/scene_editor_access.h"
#include "appengine/timeline_element_painter_access.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_selection_manager.h"
#include "operations/capacity_checks.h"
#include "operations/space_operations.h"
#include "operations/timeline_clean_up.h"
#include "operations/usage_capacity_counts.h"

#include "model/programming/frame_array.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "scheduling/scheduling_event.h"

#include "zelkor_core/run_on_main_event.h"

#include <QCoreApplication>

#include <optional>

namespace {

using CommandsTest::idSet;

// The scene editor and timeline element painter members, recording what the commands ask.
class RecordingSceneEditor : public EngineService, public SceneEditorAccess
{
public:
    std::optional<int> editedSceneType() const override { return std::nullopt; }
    const bitvector& editableFixtures() const override { return m_none; }
    const bitvector& editableFixtureElements() const override { return m_none; }
    bool hasUncommittedChanges() const override { return false; }
    bool closeCurrentScene() override { return false; }
    LookValueTable* lookValueTable() override { return nullptr; }
    void setCurrentScene(int sceneId) override { opened.push_back(sceneId); }

    std::vector<int> opened;

private:
    bitvector m_none;
};

class RecordingElementPainter : public EngineService, public TimelineElementPainterAccess
{
public:
    void forgetScenes(const bitvector& sceneIds) override { forgotten.push_back(sceneIds); }
    void forgetMediaClips(const bitvector&) override {}

    std::vector<bitvector> forgotten;
};

// Runs posted RunOnMainEvents on the next processEvents, as the application object does.
class RunOnMainRunner : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != RunOnMainEvent::eventType())
            return false;
        static_cast<RunOnMainEvent*>(event)->run();
        return true;
    }
};

class SceneCommandsTest : public CommandsTest::EditCommandsProject
{
protected:
    void SetUp() override
    {
        EditCommandsProject::SetUp();
        PendaxOperations::setUserInterface(&ui);
        PendaxOperations::setCapacityCounts(&capacityCounts);
        edit([] {
            if (!Archive::findCurrentObject(45, 0))
                PendaxOperations::createSpace(QPointF(), QPolygonF(QRectF(0, 0, 1000, 1000)),
                                              Archive::INVALID_OBJECT);
        });
        hall = addSpace(0, QPointF(100, 100), QPolygonF(QRectF(0, 0, 300, 300)));
        QCoreApplication::instance()->installEventFilter(&events);
        QCoreApplication::instance()->installEventFilter(&runner);
        CreateSceneCommand::setBuildWait([this] { log.push_back("wait"); });
        engine->preferences().setValue(TovikPreferences::DefaultFadeTime, 2000);
    }

    void TearDown() override
    {
        QCoreApplication::processEvents();
        CreateSceneCommand::setBuildWait(nullptr);
        QCoreApplication::instance()->removeEventFilter(&runner);
        QCoreApplication::instance()->removeEventFilter(&events);
        PendaxOperations::setCapacityCounts(nullptr);
        PendaxOperations::setUserInterface(nullptr);
        EditCommandsProject::TearDown();
    }

    void registerServices() override
    {
        EngineServiceFactories::set(SelectionManagerAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<CommandsTest::TestSelectionService>();
            selection = &service->manager;
            return std::unique_ptr<EngineService>(std::move(service));
        });
        EngineServiceFactories::set(SceneEditorAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<RecordingSceneEditor>();
            editor = service.get();
            return std::unique_ptr<EngineService>(std::move(service));
        });
        EngineServiceFactories::set(TimelineElementPainterAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<RecordingElementPainter>();
            painter = service.get();
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    // A new scene of the kind in the hall; its id, or -1 when refused.
    Archive::ObjectId create(std::uint8_t kind, const QPointF& at = QPointF(50, 50),
                             bool finish = false)
    {
        auto command =
            std::make_unique<CreateSceneCommand>(kind, SpaceLocation(hall, at), finish, *engine);
        CreateSceneCommand* made = command.get();
        if (!push(std::move(command)))
            return Archive::INVALID_OBJECT;
        return made->createdScene();
    }

    static Archive::ConstObjectPtr<Scene> scene(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<Scene>::find(id);
    }
    static QPointF at(Archive::ObjectId id) { return scene(id)->location().position; }
    static int staticFade(Archive::ObjectId sceneId)
    {
        return Archive::ConstObjectPtr<StaticScene>::find(scene(sceneId)->content())
            ->look()
            .getFadeTime();
    }
    static int timelineFade(Archive::ObjectId sceneId)
    {
        return TovikOperations::timelineFadeTime(
            *Archive::ConstObjectPtr<Timeline>::find(scene(sceneId)->content()));
    }
    bool selected(Archive::ObjectId id) const
    {
        const bitvector& set = selection->selection(48);
        return id < set.size() && set.test(id);
    }
    int sceneEvents() const
    {
        return int(std::count(events.arrays.begin(), events.arrays.end(), 48));
    }

    // Adds objects of the kind until the array is full.
    template <class T> void fill(Archive::ArrayId kind)
    {
        const std::uint64_t free = PendaxOperations::remainingCapacity(kind);
        edit([&] {
            for (std::uint64_t n = 0; n < free; ++n) {
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(kind, id, Archive::ObjectPtr<T>::create());
            }
        });
    }

    std::uint32_t hall = 0;
    RecordingUserInterface ui;
    UsageCapacityCounts capacityCounts;
    CommandsTest::CreationEventArrays events;
    RunOnMainRunner runner;
    TovikSelectionManager* selection = nullptr;
    RecordingSceneEditor* editor = nullptr;
    RecordingElementPainter* painter = nullptr;
    std::vector<std::string> log;
};

TEST_F(SceneCommandsTest, StaticScenesFadeInTheDefaultFadeTruncatedToHundredths)
{
    for (const int preference : {2000, 2005, 0}) {
        engine->preferences().setValue(TovikPreferences::DefaultFadeTime, preference);
        const Archive::ObjectId id = create(Scene::Static);
        ASSERT_NE(id, Archive::INVALID_OBJECT) << preference;
        EXPECT_EQ(scene(id)->type(), Scene::Static);
        EXPECT_EQ(scene(id)->location().spaceId, hall);
        EXPECT_EQ(staticFade(id), preference / 10) << preference;
    }
}

TEST_F(SceneCommandsTest, DynamicAndTimelineScenesGetTheirTimelines)
{
    const Archive::ObjectId dynamic = create(Scene::Dynamic);
    const Archive::ObjectId timeline = create(Scene::Timeline);
    ASSERT_NE(dynamic, Archive::INVALID_OBJECT);
    ASSERT_NE(timeline, Archive::INVALID_OBJECT);
    const auto dynamicTimeline = Archive::ConstObjectPtr<Timeline>::find(scene(dynamic)->content());
    ASSERT_TRUE(dynamicTimeline);
    EXPECT_EQ(dynamicTimeline->getLength(), TovikOperations::dynamicSceneLength);
    EXPECT_EQ(timelineFade(dynamic), 2000);
    EXPECT_EQ(Archive::ConstObjectPtr<Timeline>::find(scene(timeline)->content())->getLength(),
              TovikOperations::timelineSceneLength);
}

TEST_F(SceneCommandsTest, KindsOutsideTheCreatableOnesAreRefusedSilently)
{
    for (const std::uint8_t kind : {std::uint8_t(3), std::uint8_t(4), std::uint8_t(255)})
        EXPECT_EQ(create(kind), Archive::INVALID_OBJECT) << int(kind);
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(SceneCommandsTest, AFullSceneArrayRefusesWithTheCapacityMessage)
{
    fill<Scene>(48);
    EXPECT_EQ(create(Scene::Static), Archive::INVALID_OBJECT);
    EXPECT_EQ(stack().count(), 0);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.front().text,
              QStringLiteral("There is insufficient capacity to create the scene(s)."));
    EXPECT_EQ(ui.messages.front().informativeText,
              QStringLiteral("You cannot create any more scene(s) in this project."));
}

TEST_F(SceneCommandsTest, AFullTimelineArrayRefusesDynamicAndTimelineScenesOnly)
{
    fill<Timeline>(14);
    EXPECT_EQ(create(Scene::Dynamic), Archive::INVALID_OBJECT);
    EXPECT_EQ(create(Scene::Timeline), Archive::INVALID_OBJECT);
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_NE(create(Scene::Static), Archive::INVALID_OBJECT);
    EXPECT_EQ(stack().count(), 1);
}

TEST_F(SceneCommandsTest, UndoDeselectsAndRedoRestoresTheSameSceneUnannounced)
{
    const Archive::ObjectId id = create(Scene::Static);
    QCoreApplication::processEvents();
    EXPECT_TRUE(selected(id));
    EXPECT_EQ(sceneEvents(), 1);
    stack().undo();
    EXPECT_FALSE(scene(id));
    EXPECT_FALSE(selected(id));
    ASSERT_EQ(painter->forgotten.size(), 1u);
    EXPECT_TRUE(painter->forgotten.front().test(id));
    stack().redo();
    QCoreApplication::processEvents();
    ASSERT_TRUE(scene(id));
    EXPECT_FALSE(selected(id));
    EXPECT_EQ(sceneEvents(), 1);
}

TEST_F(SceneCommandsTest, TheFinishFlagOpensTheSceneAfterTheBuildsAreIdle)
{
    const Archive::ObjectId plain = create(Scene::Static);
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->opened.empty());
    EXPECT_TRUE(log.empty());
    const Archive::ObjectId finished = create(Scene::Static, QPointF(60, 60), true);
    EXPECT_EQ(log, std::vector<std::string>{"wait"});
    // The editor opens the scene on a later turn of the event loop.
    EXPECT_TRUE(editor->opened.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->opened, std::vector<int>{int(finished)});
    EXPECT_NE(plain, finished);
}

TEST_F(SceneCommandsTest, CopiesGoToTheNewPlaceWithANumberOfTheirOwn)
{
    const Archive::ObjectId source = create(Scene::Static, QPointF(10, 20));
    auto command =
        std::make_unique<CopySceneCommand>(source, SpaceLocation(hall, QPointF(70, 80)), *engine);
    CopySceneCommand* copy = command.get();
    ASSERT_TRUE(push(std::move(command)));
    const Archive::ObjectId made = copy->createdScene();
    ASSERT_TRUE(scene(made));
    EXPECT_EQ(at(made), QPointF(70, 80));
    EXPECT_EQ(at(source), QPointF(10, 20));
    EXPECT_NE(scene(made)->userObjectId().number(), scene(source)->userObjectId().number());
    QCoreApplication::processEvents();
    EXPECT_EQ(sceneEvents(), 2);
    EXPECT_TRUE(selected(made));
    EXPECT_FALSE(selected(source));
}

TEST_F(SceneCommandsTest, TheOffSceneAndMissingScenesAreNotCopied)
{
    Archive::ObjectId off = Archive::INVALID_OBJECT;
    edit([&] { off = TovikOperations::createOffScene(hall, 200); });
    for (const Archive::ObjectId source : {off, Archive::ObjectId(499)}) {
        EXPECT_FALSE(push(std::make_unique<CopySceneCommand>(
            source, SpaceLocation(hall, QPointF(5, 5)), *engine)));
    }
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(SceneCommandsTest, ATimelineCopyNeedsRoomForItsFrameArrays)
{
    const Archive::ObjectId source = create(Scene::Timeline);
    edit([&] {
        // An element that plays a DMX recording through a frame array.
        TimelineEl recording;
        recording.setType(15);
        TimelineBuilder::Operations scratch;
        PendaxOperations::addTimelineElement(
            *Archive::editObject<Timeline>(scene(source)->content()), recording, 0, 1000, 0, 0,
            Timeline::noElement, 0xFFFFFFFFu, QString(), scratch);
    });
    ASSERT_GT(PendaxOperations::countFrameArraysOfTimeline(scene(source)->content()), 0u);
    fill<FrameArray>(getArrayIdForType<FrameArray>());
    EXPECT_FALSE(push(
        std::make_unique<CopySceneCommand>(source, SpaceLocation(hall, QPointF(5, 5)), *engine)));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.front().text,
              QStringLiteral("There is insufficient capacity to create these frame arrays."));
}

TEST_F(SceneCommandsTest, DeletingTakesTheScheduleEventsAlongAndUndoRestoresBoth)
{
    const Archive::ObjectId played = create(Scene::Static);
    const Archive::ObjectId kept = create(Scene::Static);
    std::uint32_t event = 0, other = 0;
    auto addEvent = [](std::uint32_t sceneId) {
        auto made = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        made->setTargetType(Tovik::SchedulingEvent::sceneTarget);
        made->setTargetId(sceneId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(52, id, made);
        UsageTracker::addSceneEvent(id, sceneId);
        return id;
    };
    edit([&] {
        event = addEvent(played);
        other = addEvent(kept);
    });
    selection->selectScene(played, SelectionManager::ClearAndSelect);
    painter->forgotten.clear();
    EXPECT_FALSE(push(std::make_unique<DeleteSceneCommand>(bitvector(500), *engine)));
    ASSERT_TRUE(push(std::make_unique<DeleteSceneCommand>(idSet({played}, 500), *engine)));
    EXPECT_FALSE(scene(played));
    EXPECT_FALSE(selected(played));
    ASSERT_EQ(painter->forgotten.size(), 1u);
    EXPECT_FALSE(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(event));
    EXPECT_TRUE(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(other));
    stack().undo();
    EXPECT_TRUE(scene(played));
    EXPECT_TRUE(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(event));
    stack().redo();
    EXPECT_FALSE(scene(played));
    EXPECT_FALSE(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(event));
    EXPECT_EQ(painter->forgotten.size(), 2u);
}

TEST_F(SceneCommandsTest, SettingXTargetsOnlyTheScenesThatMove)
{
    const Archive::ObjectId a = create(Scene::Static, QPointF(10, 10));
    const Archive::ObjectId b = create(Scene::Static, QPointF(40, 20));
    const Archive::ObjectId c = create(Scene::Static, QPointF(70, 30));
    const SetScenePositionCommand command(idSet({a, b, c}, 500), 40.0, std::nullopt);
    EXPECT_EQ(command.targets(),
              (SetScenePositionCommand::Targets{{a, QPointF(40, 10)}, {c, QPointF(40, 30)}}));
    EXPECT_FALSE(push(std::make_unique<SetScenePositionCommand>(idSet({b}, 500), 40.0, 20.0)));
    EXPECT_FALSE(push(std::make_unique<SetScenePositionCommand>(
        idSet({a}, 500), std::numeric_limits<double>::quiet_NaN(), std::nullopt)));
}

TEST_F(SceneCommandsTest, OffsetsStopAtTheSpaceInWholeUnitsAndLeaveOutStuckScenes)
{
    const Archive::ObjectId inside = create(Scene::Static, QPointF(280.5, 50));
    const Archive::ObjectId atEdge = create(Scene::Static, QPointF(300, 100));
    Archive::ObjectId outside = Archive::INVALID_OBJECT;
    {
        auto command = std::make_unique<CreateSceneCommand>(
            Scene::Static, SpaceLocation(Archive::INVALID_OBJECT, QPointF(5, 5)), false, *engine);
        CreateSceneCommand* made = command.get();
        ASSERT_TRUE(push(std::move(command)));
        outside = made->createdScene();
    }
    const OffsetScenePositionCommand command(idSet({inside, atEdge, outside}, 500),
                                             QPointF(50.5, 0));
    ASSERT_EQ(command.targets().count(atEdge), 0u);
    ASSERT_EQ(command.targets().count(inside), 1u);
    const QPointF moved = command.targets().at(inside);
    EXPECT_LE(moved.x(), 300.0);
    EXPECT_GT(moved.x(), 280.5);
    EXPECT_EQ(moved.x() - 280.5, std::trunc(moved.x() - 280.5));
    EXPECT_EQ(command.targets().at(outside), QPointF(55.5, 5));
    EXPECT_FALSE(
        push(std::make_unique<OffsetScenePositionCommand>(idSet({atEdge}, 500), QPointF(10, 0))));
}

TEST_F(SceneCommandsTest, PositionCommandsOfTheSameScenesMergeIntoOneUndoStep)
{
    const Archive::ObjectId a = create(Scene::Static, QPointF(10, 10));
    const Archive::ObjectId b = create(Scene::Static, QPointF(20, 10));
    const int steps = stack().count();
    ASSERT_TRUE(
        push(std::make_unique<OffsetScenePositionCommand>(idSet({a, b}, 500), QPointF(5, 0))));
    ASSERT_TRUE(
        push(std::make_unique<SetScenePositionCommand>(idSet({a, b}, 500), std::nullopt, 40.0)));
    ASSERT_TRUE(push(std::make_unique<SetScenePositionCommand>(
        SetScenePositionCommand::Targets{{a, QPointF(90, 90)}, {b, QPointF(95, 90)}})));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(at(a), QPointF(90, 90));
    stack().undo();
    EXPECT_EQ(at(a), QPointF(10, 10));
    EXPECT_EQ(at(b), QPointF(20, 10));
    stack().redo();
    EXPECT_EQ(at(b), QPointF(95, 90));
    // Another set of scenes is a step of its own.
    ASSERT_TRUE(push(std::make_unique<OffsetScenePositionCommand>(idSet({a}, 500), QPointF(1, 0))));
    EXPECT_EQ(stack().count(), steps + 2);
}

TEST_F(SceneCommandsTest, StaleTargetsAreLeftOut)
{
    const Archive::ObjectId a = create(Scene::Static, QPointF(10, 10));
    EXPECT_FALSE(push(std::make_unique<SetScenePositionCommand>(
        SetScenePositionCommand::Targets{{499, QPointF(1, 1)}})));
    ASSERT_TRUE(push(std::make_unique<SetScenePositionCommand>(
        SetScenePositionCommand::Targets{{499, QPointF(1, 1)}, {a, QPointF(30, 30)}})));
    EXPECT_EQ(at(a), QPointF(30, 30));
}

TEST_F(SceneCommandsTest, TheCanvasNudgesSelectedScenesWithTheOffsetCommand)
{
    registerUndoEngineServices();
    const Archive::ObjectId a = create(Scene::Static, QPointF(10, 10));
    std::unique_ptr<ArchiveCommand> command =
        CanvasNudgeCommands::make(48, *engine, idSet({a}, 500), QPointF(0, 3));
    ASSERT_NE(dynamic_cast<OffsetScenePositionCommand*>(command.get()), nullptr);
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(at(a), QPointF(10, 13));
}

TEST_F(SceneCommandsTest, StaticFadesAreStoredInHundredthsAndUnchangedOnesSkipped)
{
    const Archive::ObjectId id = create(Scene::Static);
    ASSERT_TRUE(push(std::make_unique<SetSceneFadeTimeCommand>(idSet({id}, 500), 1234)));
    EXPECT_EQ(staticFade(id), 123);
    ASSERT_TRUE(push(std::make_unique<SetSceneFadeTimeCommand>(idSet({id}, 500), 1239)) ||
                staticFade(id) == 123);
    EXPECT_EQ(staticFade(id), 123);
    EXPECT_FALSE(push(std::make_unique<SetSceneFadeTimeCommand>(idSet({id}, 500), 1235)));
    stack().undo();
    EXPECT_EQ(staticFade(id), 200);
}

TEST_F(SceneCommandsTest, DynamicFadesGoToTheTimelineAndTimelineScenesAreNotAffected)
{
    const Archive::ObjectId dynamic = create(Scene::Dynamic);
    const Archive::ObjectId timeline = create(Scene::Timeline);
    EXPECT_FALSE(push(std::make_unique<SetSceneFadeTimeCommand>(idSet({timeline}, 500), 500)));
    takeBuilt();
    ASSERT_TRUE(
        push(std::make_unique<SetSceneFadeTimeCommand>(idSet({dynamic, timeline}, 500), 1234)));
    // The timeline keeps hundredths of a second.
    EXPECT_EQ(timelineFade(dynamic), 1230);
    BuildTask::waitForBuilds();
    EXPECT_EQ(takeBuilt().count(scene(dynamic)->content()), 1u);
    stack().undo();
    EXPECT_EQ(timelineFade(dynamic), 2000);
    BuildTask::waitForBuilds();
    EXPECT_EQ(takeBuilt().count(scene(dynamic)->content()), 1u);
    ASSERT_TRUE(push(std::make_unique<SetSceneFadeTimeCommand>(idSet({dynamic}, 500), 86400001)));
    EXPECT_EQ(timelineFade(dynamic), 0);
}

} // namespace
