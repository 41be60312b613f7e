// The project simulation after a timeline scene edited while it plays, in the program as main
// builds it: the timeline's own simulation released everything the project played, and when the
// editor is left the tags choose the space's scene again, so the static scene tagged with the
// active tag plays and its fixtures are lit as before the edit.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "commands/operations/tag_set_operations.h"

#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"

#include "appengine/project_simulation_state.h"
#include "appengine/scene_editor_access.h"
#include "appengine/scene_editor_state.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "components/lx_engine/playback/playback_api.h"

#include "model/programming/scene.h"
#include "model/tag_set.h"

#include "zelkor_core/rgb_data.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

TEST(TimelineEditSimulationRoad, TheTaggedSceneComesBackAfterATimelineEdit)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({});
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 2, space);
    ASSERT_EQ(fixtures.size(), 2u);
    const std::uint32_t universe = road.patchFixtures(fixtures, 3);
    ASSERT_NE(universe, Archive::INVALID_OBJECT);

    const std::uint32_t red = road.editStaticScene(space, RGBData::fromRgb(255, 0, 0));
    ASSERT_NE(red, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.commitEdit());
    const std::uint32_t timeline = road.createTimelineScene(space);
    ASSERT_NE(timeline, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.placePreset(QStringLiteral("Colour Sequence")));
    ASSERT_TRUE(road.commitEdit());

    // A tag set; the static scene carries its first tag, the one active from the start.
    TovikAppEngine& engine = road.engine();
    std::uint32_t tag = TaggableObject::noTag;
    {
        Archive::EditTransaction transaction(road.dbId());
        const std::uint32_t set =
            TovikOperations::createTagSet(TagSet::Type::Custom, *engine.flavour());
        ASSERT_NE(set, Archive::INVALID_OBJECT);
        tag = Archive::ConstObjectPtr<TagSet>::findCurrent(set)->defaultTag();
        ASSERT_NE(tag, TaggableObject::noTag);
        Archive::ObjectPtr<Scene>::edit(red, road.dbId())->setTag(tag, true);
        transaction.commit();
    }
    settle();

    ProjectSimulationState* simulating = engine.stateMachine().projectSimulationActive();
    SimulationController* simulation = engine.simulationController();
    ASSERT_NE(simulation, nullptr);
    const auto redShown = [&] {
        const std::vector<QColor> out = road.channelColours(universe, 2);
        return out.size() == 2u && out[0] == QColor(255, 0, 0) && out[1] == QColor(255, 0, 0);
    };
    const auto staticPlays = [&] {
        return PlaybackAPI::getSpaceState(std::int32_t(space)).sceneId == std::int32_t(red);
    };
    simulation->actions().action(SimulatorActions::Play)->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return simulating->active(); }, 10000));
    ASSERT_TRUE(AppRun::waitUntil(staticPlays, 10000)) << "the tag does not choose the scene";
    ASSERT_TRUE(AppRun::waitUntil(redShown, 10000));
    ASSERT_TRUE(PlaybackAPI::getActiveTags().test(tag));

    // The timeline scene opened as the scene panel's "Edit..." opens it, then Cancel.
    SceneEditorState* editing = engine.stateMachine().sceneEditor();
    SceneEditorAccess::of(engine)->setCurrentScene(int(timeline));
    ASSERT_TRUE(AppRun::waitUntil([&] { return editing->active(); }, 10000));
    settle(500);
    engineSceneEditor(engine)->cancelAction()->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return !editing->active(); }, 10000));
    ASSERT_TRUE(AppRun::waitUntil([&] { return simulating->active(); }, 10000));
    EXPECT_EQ(simulation->stateMachine().state(), SimulatorStateMachine::Playing);

    EXPECT_TRUE(PlaybackAPI::getActiveTags().test(tag));
    EXPECT_TRUE(AppRun::waitUntil(staticPlays, 10000))
        << "the space plays scene " << PlaybackAPI::getSpaceState(std::int32_t(space)).sceneId;
    EXPECT_TRUE(AppRun::waitUntil(redShown, 10000)) << "the fixtures stay dark";
    // And they stay lit.
    settle(1000);
    EXPECT_TRUE(staticPlays());
    EXPECT_TRUE(redShown());
}

} // namespace
