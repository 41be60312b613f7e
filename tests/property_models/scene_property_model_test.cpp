// The scene panel's model over a real engine and project: the shown scenes (the edited scene,
// else the selection), the off scene's locks, fade times through the look's compact code,
// timeline lengths and cropping, the canvas size, and the undo steps of the edits.
#include "property_signal_log.h"
#include "selection_models_project.h"

#include "property_models/scene_property_model.h"

#include "commands/delete_scene_command.h"
#include "commands/operations/scene_operations.h"

#include "operations/pendax_operations.h"
#include "operations/timeline_element_operations.h"

#include "appengine/engine_service.h"
#include "appengine/gui_features_manager.h"
#include "appengine/helper_launch_action_access.h"
#include "appengine/scene_editor_access.h"

#include "model/gui_features.h"
#include "model/layout.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"

#include <QAction>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

namespace {

using ScPM = ScenePropertyModel;
using std::chrono::milliseconds;

// The helper launch actions, so that the shared "Tag Scenes..." action exists.
class SceneLaunchActions : public EngineService, public HelperLaunchActionAccess
{
public:
    SceneLaunchActions()
    {
        for (auto& action : m_actions)
            action = std::make_unique<QAction>();
    }
    QAction* launchAction(int index) const override
    {
        return index >= 0 && index < actionCount ? m_actions[std::size_t(index)].get() : nullptr;
    }
    bool isLaunchActionAvailable(int) const override { return true; }

private:
    std::array<std::unique_ptr<QAction>, actionCount> m_actions;
};

// A scene editor that only has a current scene.
class CurrentSceneEditor : public EngineService, public SceneEditorAccess
{
public:
    std::optional<int> editedSceneType() const override { return std::nullopt; }
    const bitvector& editableFixtures() const override { return m_none; }
    const bitvector& editableFixtureElements() const override { return m_none; }
    bool hasUncommittedChanges() const override { return false; }
    bool closeCurrentScene() override { return false; }
    LookValueTable* lookValueTable() override { return nullptr; }
    int currentSceneId() const override { return current; }
    void setCurrentScene(int sceneId) override { current = sceneId; }

    int current = -1;

private:
    bitvector m_none;
};

// Scenes: 1 the off scene of space 1; 2 static, unnamed, number 4, fade code 150; 3 dynamic
// "Chase" (2); 4 timeline "Show" (3), 20 s long with an element ending at 12 s; 5 timeline "Loop"
// (5), 20 s long without elements. Scenes 2 to 4 lie in space 1, scene 5 in space 2.
class ScenePropertyModelTest : public SelectionModelsTest::SelectionModelsProject
{
protected:
    void registerServices() override
    {
        SelectionModelsProject::registerServices();
        EngineServiceFactories::set(HelperLaunchActionAccess::member, [](TovikAppEngine&) {
            return std::unique_ptr<EngineService>(std::make_unique<SceneLaunchActions>());
        });
        EngineServiceFactories::set(SceneEditorAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<CurrentSceneEditor>();
            editor = service.get();
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    void SetUp() override
    {
        SelectionModelsProject::SetUp();
        buildCanvas();
        edit([this] {
            Archive::editObject<Layout>(0)->setSize(QSize(20000, 10000));
            const Archive::ObjectId offLook = addStaticScene(200);
            const Archive::ObjectId look = addStaticScene(150);
            const Archive::ObjectId chase = addTimeline(20000);
            const Archive::ObjectId show = addTimeline(20000);
            const Archive::ObjectId loop = addTimeline(20000);
            TimelineEl el;
            el.setType(3);
            el.linkedRows.insert(FixOrGroupKey::fixture(0));
            TimelineBuilder::Operations scratch;
            PendaxOperations::addTimelineElement(*Archive::editObject<Timeline>(show), el, 0, 12000,
                                                 0, 0, Timeline::noElement, 0xFFFFFFFFu, QString(),
                                                 scratch);
            off = addScene(Scene::Off, 0, QString(), offLook, 1, QPointF(5, 5));
            still = addScene(Scene::Static, 4, QString(), look, 1, QPointF(100, 100));
            dynamic =
                addScene(Scene::Dynamic, 2, QStringLiteral("Chase"), chase, 1, QPointF(200, 100));
            timeline =
                addScene(Scene::Timeline, 3, QStringLiteral("Show"), show, 1, QPointF(300, 100));
            empty =
                addScene(Scene::Timeline, 5, QStringLiteral("Loop"), loop, 2, QPointF(600, 100));
        });
        scenes = engineScenePropertyModel(*engine);
        ASSERT_NE(scenes, nullptr);
        log = std::make_unique<PropertySignalLog>(*scenes);
        activateAllWatched();
        GuiFeatures features;
        features.setState(42, GuiFeatures::Enabled);
        engine->guiFeaturesManager().update(features);
    }

    static Archive::ObjectId addStaticScene(std::int32_t fadeCode)
    {
        auto content = Archive::ObjectPtr<StaticScene>::create();
        content->look().setFadeTime(fadeCode);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(6, id, content);
        return id;
    }
    static Archive::ObjectId addTimeline(std::int32_t length)
    {
        auto content = Archive::ObjectPtr<Timeline>::create();
        content->setLength(length);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(14, id, content);
        return id;
    }
    static Archive::ObjectId addScene(std::uint8_t kind, unsigned number, const QString& name,
                                      Archive::ObjectId content, Archive::ObjectId space,
                                      const QPointF& at)
    {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(kind);
        scene->setUserObjectId(UserObjectId(number, name));
        scene->setContent(content);
        scene->setLocation(SpaceLocation(space, at));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(48, id, scene);
        return id;
    }
    static Archive::ConstObjectPtr<Scene> scene(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<Scene>::find(id);
    }
    static Archive::ConstObjectPtr<Timeline> timelineOf(Archive::ObjectId sceneId)
    {
        return Archive::ConstObjectPtr<Timeline>::find(scene(sceneId)->content());
    }
    void selectScenes(std::initializer_list<Archive::ObjectId> list) { selectOnly(48, list); }
    QString lastStep() const { return stack().command(stack().count() - 1)->text(); }

    ScenePropertyModel* scenes = nullptr;
    CurrentSceneEditor* editor = nullptr;
    std::unique_ptr<PropertySignalLog> log;
    Archive::ObjectId off = 0, still = 0, dynamic = 0, timeline = 0, empty = 0;
};

TEST_F(ScenePropertyModelTest, CanvasSizeIsReadOnceAtActivation)
{
    EXPECT_EQ(scenes->value(ScPM::CanvasSize), QVariant(QSize(20000, 10000)));
    EXPECT_EQ(std::count(log->values.begin(), log->values.end(), int(ScPM::CanvasSize)), 1);
}

TEST_F(ScenePropertyModelTest, UnnamedStaticSceneShowsItsDefaultNameAndFadeTime)
{
    selectScenes({still});
    EXPECT_EQ(scenes->value(ScPM::Name).toString(), QStringLiteral("Static 4"));
    EXPECT_EQ(int(scenes->flags(ScPM::Name)), 0x103);
    EXPECT_EQ(scenes->value(ScPM::FadeTime).value<milliseconds>(), milliseconds(1500));
    EXPECT_FALSE(scenes->flags(ScPM::Length).testFlag(AbstractPropertyModel::Visible));
    EXPECT_TRUE(scenes->flags(ScPM::FadeTime).testFlag(AbstractPropertyModel::Visible));
    EXPECT_EQ(scenes->value(ScPM::Kind).value<Scene::Type>(), Scene::Static);
}

TEST_F(ScenePropertyModelTest, DifferingFadeTimesReadMixed)
{
    selectScenes({dynamic});
    ASSERT_NE(scenes->value(ScPM::FadeTime).value<milliseconds>(), milliseconds(1500));
    selectScenes({still, dynamic});
    EXPECT_FALSE(scenes->value(ScPM::FadeTime).isValid());
    // The other way round: scenes are read in id order, so the static scene must come after the
    // dynamic one.
    Archive::ObjectId later = Archive::INVALID_OBJECT;
    edit([&later] {
        later = addScene(Scene::Static, 6, QString(), addStaticScene(150), 1, QPointF(400, 100));
    });
    ASSERT_GT(later, dynamic);
    selectScenes({later});
    ASSERT_EQ(scenes->value(ScPM::FadeTime).value<milliseconds>(), milliseconds(1500));
    selectScenes({dynamic, later});
    EXPECT_FALSE(scenes->value(ScPM::FadeTime).isValid());
}

TEST_F(ScenePropertyModelTest, LengthShowsOnlyForTimelineScenes)
{
    selectScenes({timeline, empty});
    EXPECT_EQ(scenes->value(ScPM::Length).value<milliseconds>(), milliseconds(20000));
    EXPECT_TRUE(scenes->flags(ScPM::Length).testFlag(AbstractPropertyModel::Visible));
    selectScenes({still, timeline, empty});
    EXPECT_FALSE(scenes->value(ScPM::Length).isValid());
    EXPECT_FALSE(scenes->flags(ScPM::Length).testFlag(AbstractPropertyModel::Visible));
}

TEST_F(ScenePropertyModelTest, CropToContentFollowsTheLastElement)
{
    QAction* crop = scenes->action(ScPM::CropToContent);
    selectScenes({empty});
    EXPECT_FALSE(crop->isVisible());
    selectScenes({timeline, empty});
    ASSERT_TRUE(crop->isEnabled());
    const int steps = stack().count();
    crop->trigger();
    EXPECT_EQ(stack().count(), steps) << "two timelines: nothing";
    selectScenes({timeline});
    crop->trigger();
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(timelineOf(timeline)->getLength(), 12000);
    EXPECT_FALSE(crop->isVisible());
}

TEST_F(ScenePropertyModelTest, OffSceneAloneLocksEverything)
{
    selectScenes({off});
    EXPECT_EQ(scenes->value(ScPM::Name).toString(), QStringLiteral("Off"));
    EXPECT_TRUE(scenes->flags(ScPM::Name).testFlag(AbstractPropertyModel::Placeholder));
    for (int id = 0; id <= 10; ++id)
        EXPECT_FALSE(scenes->flags(id).testFlag(AbstractPropertyModel::Enabled)) << id;
    for (int id : {4, 5, 8, 9})
        EXPECT_FALSE(scenes->value(id).isValid()) << id;
    EXPECT_FALSE(scenes->flags(ScPM::X).testFlag(AbstractPropertyModel::Visible));
    EXPECT_FALSE(scenes->flags(ScPM::Y).testFlag(AbstractPropertyModel::Visible));
    EXPECT_FALSE(scenes->action(ScPM::Delete)->isEnabled());
    EXPECT_FALSE(scenes->action(ScPM::Edit)->isEnabled());
    EXPECT_FALSE(scenes->action(ScPM::TagScenes)->isVisible());
    selectScenes({off, still});
    EXPECT_TRUE(scenes->flags(ScPM::X).testFlag(AbstractPropertyModel::Visible));
    EXPECT_FALSE(scenes->flags(ScPM::X).testFlag(AbstractPropertyModel::Enabled));
    selectScenes({still});
    EXPECT_TRUE(scenes->action(ScPM::TagScenes)->isVisible());
    EXPECT_TRUE(scenes->action(ScPM::Delete)->isEnabled());
}

TEST_F(ScenePropertyModelTest, TheOffSceneJoiningAMixedSelectionAnnouncesTheLock)
{
    const auto logged = [](const std::vector<int>& ids, int id) {
        return std::count(ids.begin(), ids.end(), id) > 0;
    };
    // The kind stays mixed both ways: only the off scene comes and goes.
    selectScenes({dynamic, timeline});
    ASSERT_FALSE(scenes->value(ScPM::Kind).isValid());
    ASSERT_TRUE(scenes->flags(ScPM::Name).testFlag(AbstractPropertyModel::Enabled));
    for (const bool withOff : {true, false}) {
        log->clear();
        if (withOff)
            selectScenes({off, dynamic, timeline});
        else
            selectScenes({dynamic, timeline});
        for (int id = 1; id <= 9; ++id)
            EXPECT_TRUE(logged(log->flags, id)) << id << " with off " << withOff;
        for (int id : {4, 5, 8, 9})
            EXPECT_TRUE(logged(log->values, id)) << id << " with off " << withOff;
        for (int id : {int(ScPM::Name), int(ScPM::FadeTime)})
            EXPECT_EQ(scenes->flags(id).testFlag(AbstractPropertyModel::Enabled), !withOff) << id;
    }
}

TEST_F(ScenePropertyModelTest, ScenesInTwoSpacesLockThePosition)
{
    selectScenes({timeline, empty});
    EXPECT_FALSE(scenes->value(ScPM::Space).isValid());
    EXPECT_TRUE(scenes->flags(ScPM::X).testFlag(AbstractPropertyModel::Visible));
    EXPECT_FALSE(scenes->flags(ScPM::X).testFlag(AbstractPropertyModel::Enabled));
}

TEST_F(ScenePropertyModelTest, RenamesMergeAndNumbersAreChecked)
{
    selectScenes({dynamic, timeline});
    const int steps = stack().count();
    ASSERT_TRUE(scenes->setValue(ScPM::Name, QStringLiteral("Evening")));
    ASSERT_TRUE(scenes->setValue(ScPM::Name, QStringLiteral("Evening 2")));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(lastStep(), QStringLiteral("Set Scene Name"));
    EXPECT_EQ(scene(dynamic)->getUserName(), QStringLiteral("Evening 2"));
    EXPECT_FALSE(scenes->setValue(ScPM::Number, 8)) << "two scenes";
    selectScenes({timeline});
    EXPECT_FALSE(scenes->setValue(ScPM::Number, 4)) << "scene 2 holds 4";
    ASSERT_TRUE(scenes->setValue(ScPM::Number, 9));
    EXPECT_EQ(scene(timeline)->userObjectId().number(), 9u);
    EXPECT_EQ(lastStep(), QStringLiteral("Set Scene Number"));
    stack().undo();
    EXPECT_EQ(scene(timeline)->userObjectId().number(), 3u);
    // The number is free again: another scene can take it.
    selectScenes({dynamic});
    EXPECT_TRUE(scenes->setValue(ScPM::Number, 9));
}

TEST_F(ScenePropertyModelTest, FadeTimeIsStoredInHundredths)
{
    selectScenes({still});
    // 1505 ms is the 150 hundredths the look holds already: nothing to change.
    EXPECT_FALSE(scenes->setValue(ScPM::FadeTime, QVariant::fromValue(milliseconds(1505))));
    ASSERT_TRUE(scenes->setValue(ScPM::FadeTime, QVariant::fromValue(milliseconds(2000))));
    ASSERT_TRUE(scenes->setValue(ScPM::FadeTime, QVariant::fromValue(milliseconds(1505))));
    EXPECT_EQ(
        Archive::ConstObjectPtr<StaticScene>::find(scene(still)->content())->look().getFadeTime(),
        150);
    EXPECT_EQ(scenes->value(ScPM::FadeTime).value<milliseconds>(), milliseconds(1500));
}

TEST_F(ScenePropertyModelTest, BadTimesAndImpossibleEditsAreRefused)
{
    selectScenes({timeline});
    const int steps = stack().count();
    const QVariant cases[] = {QVariant::fromValue(milliseconds(-5)),
                              QVariant::fromValue(milliseconds(std::int64_t(1) << 40)),
                              QVariant(QStringLiteral("soon")), QVariant()};
    for (const QVariant& bad : cases) {
        EXPECT_FALSE(scenes->setValue(ScPM::FadeTime, bad));
        EXPECT_FALSE(scenes->setValue(ScPM::Length, bad));
    }
    EXPECT_FALSE(scenes->setValue(ScPM::Length, QVariant::fromValue(milliseconds(10000))))
        << "before the last element's end";
    EXPECT_FALSE(scenes->setValue(ScPM::Recordable, true)) << "no static scene";
    EXPECT_FALSE(scenes->setValue(ScPM::Kind, 0));
    EXPECT_FALSE(scenes->setValue(ScPM::CanvasSize, QSize(1, 1)));
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(timelineOf(timeline)->getLength(), 20000);
    ASSERT_TRUE(scenes->setValue(ScPM::Length, QVariant::fromValue(milliseconds(15000))));
    EXPECT_EQ(timelineOf(timeline)->getLength(), 15000);
}

TEST_F(ScenePropertyModelTest, TheEditedSceneIsShownButPositionsActOnTheSelection)
{
    selectScenes({dynamic, timeline});
    editor->current = int(still);
    scenes->refresh();
    EXPECT_EQ(scenes->value(ScPM::Name).toString(), QStringLiteral("Static 4"));
    ASSERT_TRUE(scenes->setValue(ScPM::Name, QStringLiteral("Edited")));
    EXPECT_EQ(scene(still)->getUserName(), QStringLiteral("Edited"));
    EXPECT_EQ(scene(dynamic)->getUserName(), QStringLiteral("Chase"));
    ASSERT_TRUE(scenes->setValue(ScPM::X, 250.0));
    EXPECT_EQ(scene(dynamic)->location().position.x(), 250.0);
    EXPECT_EQ(scene(timeline)->location().position.x(), 250.0);
    EXPECT_EQ(scene(still)->location().position.x(), 100.0);
    // The fade time too: the dynamic scene of the selection takes it, the edited look keeps its
    // own; the selected timeline scene has no fade time to take.
    const std::int32_t showFade = TovikOperations::timelineFadeTime(*timelineOf(timeline));
    ASSERT_NE(TovikOperations::timelineFadeTime(*timelineOf(dynamic)), 3000);
    ASSERT_TRUE(scenes->setValue(ScPM::FadeTime, QVariant::fromValue(milliseconds(3000))));
    EXPECT_EQ(lastStep(), QStringLiteral("Set Scene Fade Time"));
    EXPECT_EQ(TovikOperations::timelineFadeTime(*timelineOf(dynamic)), 3000);
    EXPECT_EQ(TovikOperations::timelineFadeTime(*timelineOf(timeline)), showFade);
    EXPECT_EQ(
        Archive::ConstObjectPtr<StaticScene>::find(scene(still)->content())->look().getFadeTime(),
        150);
    editor->current = -1;
    scenes->refresh();
    EXPECT_FALSE(scenes->value(ScPM::Name).isValid());
}

TEST_F(ScenePropertyModelTest, EditAndDeleteActOnTheShownScenes)
{
    selectScenes({dynamic});
    scenes->action(ScPM::Edit)->trigger();
    EXPECT_EQ(editor->current, int(dynamic));
    editor->current = -1;
    selectScenes({dynamic});
    scenes->action(ScPM::Delete)->trigger();
    EXPECT_EQ(lastStep(), QStringLiteral("Delete Scene"));
    EXPECT_FALSE(scene(dynamic));
}

} // namespace
