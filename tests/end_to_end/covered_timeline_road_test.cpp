// A timeline covered while it plays, by a static scene of its space or by a space override, in
// the program as main builds it: the timeline's effect begins 4 s in, after it was covered, and
// the patched channels keep showing what covers it.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "widgets/engine_context_menu_host.h"

#include "appengine/tovik_app_engine.h"

#include "components/lx_engine/playback/playback_api.h"

#include "model/programming/cuelist.h"
#include "model/programming/scene.h"

#include "zelkor_core/rgb_data.h"

#include "archive/const_object_ptr.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

TEST(CoveredTimelineRoad, ALaterEffectOfACoveredTimelineLeavesWhatCoversIt)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 4, space);
    ASSERT_EQ(fixtures.size(), 4u);
    const std::uint32_t universe = road.patchFixtures(fixtures, 3);
    ASSERT_NE(universe, Archive::INVALID_OBJECT);

    const std::uint32_t red = road.editStaticScene(space, RGBData::fromRgb(255, 0, 0));
    ASSERT_NE(red, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.commitEdit());

    const std::uint32_t timelineScene = road.createTimelineScene(space);
    ASSERT_NE(timelineScene, Archive::INVALID_OBJECT);
    // A timeline whose only effect, a Colour Sequence, begins 4 s in.
    ASSERT_TRUE(road.placePreset(QStringLiteral("Colour Sequence"), 4000));
    ASSERT_TRUE(road.commitEdit());
    ASSERT_TRUE(waitForBuilds());
    const auto scene = Archive::ConstObjectPtr<Scene>::find(timelineScene, road.dbId());
    ASSERT_TRUE(scene);
    const auto compiled = Archive::ConstObjectPtr<Cuelist>::find(scene->content(), road.dbId());
    ASSERT_TRUE(compiled);
    ASSERT_FALSE(compiled->cues().empty());

    // Covered by the static scene, then, started again, by a space override of the same red (as
    // a touch station's colour control sets it).
    road.playInProjectSimulation(timelineScene);
    for (const bool byOverride : {false, true}) {
        SCOPED_TRACE(byOverride ? "override" : "static scene");
        if (byOverride)
            EngineContextMenuHost(road.engine()).startScene(int(timelineScene));
        settle(500);
        if (byOverride) {
            PlaybackAPI::setSpaceOverride(std::int32_t(space),
                                          UserApi::OverrideData{0xFFFF, 0xFFFF, 0, 0, -1, 0, 0});
        } else {
            EngineContextMenuHost(road.engine()).startScene(int(red));
        }
        settle(3000);
        const std::vector<int> shown = road.universeChannels(universe);
        ASSERT_GE(shown.size(), 12u);
        EXPECT_EQ(shown[0], 255);
        EXPECT_EQ(shown[1], 0);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 4000) {
            settle(200);
            const std::vector<int> now = road.universeChannels(universe);
            ASSERT_EQ(now, shown) << "after " << clock.elapsed() << " ms";
        }
    }
}

} // namespace
