// A static scene given a colour and committed, then a new timeline made with the scene painter's
// command in the program as main builds it: the timeline has no elements, so the plan shows the
// fixtures at their defaults, not the colour of the static scene edited before.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"

#include "editor/icmy_editor.h"

#include "zelkor_core/rgb_data.h"

#include "commands/create_scene_command.h"
#include "commands/tovik_undo_manager.h"

#include "appengine/scene_editor_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "model/programming/scene.h"
#include "model/space_location.h"

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace EndToEnd;

bool showsGreen(const QColor& colour)
{
    return colour.isValid() && colour.green() > 200 && colour.red() < 60 && colour.blue() < 60;
}

bool showsBlue(const QColor& colour)
{
    return colour.isValid() && colour.blue() > 200 && colour.red() < 60 && colour.green() < 60;
}

// A static scene placed in the space, given the colour in the editor and committed; its id.
std::uint32_t committedStaticScene(ProgramRoad& road, std::uint32_t space, const RGBData& colour)
{
    const std::uint32_t sceneId = road.editStaticScene(space, colour);
    return sceneId != Archive::INVALID_OBJECT && road.commitEdit() ? sceneId
                                                                   : Archive::INVALID_OBJECT;
}

TEST(EmptyTimelinePlanRoad, ShowsNoColourOfTheStaticSceneEditedBefore)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 3, space);
    ASSERT_EQ(fixtures.size(), 3u);
    const auto allGreen = [&] {
        const auto shown = road.planColours(fixtures);
        return std::all_of(shown.begin(), shown.end(), showsGreen);
    };
    const auto noneGreen = [&] {
        const auto shown = road.planColours(fixtures);
        return std::none_of(shown.begin(), shown.end(), showsGreen);
    };

    ASSERT_NE(road.editStaticScene(space, RGBData::fromRgb(0, 255, 0)), Archive::INVALID_OBJECT);
    SceneEditor* editor = engineSceneEditor(road.engine());
    ASSERT_TRUE(AppRun::waitUntil(allGreen));
    ASSERT_TRUE(road.commitEdit());
    settle();

    const std::uint32_t timeline = road.createTimelineScene(space);
    ASSERT_NE(timeline, Archive::INVALID_OBJECT);
    EXPECT_EQ(editor->currentSceneId(), int(timeline));
    EXPECT_TRUE(AppRun::waitUntil(noneGreen, 5000));
    settle(500);
    EXPECT_TRUE(noneGreen());
}

// Going from one static scene's edit straight to another's (a double-click on it in the
// browser while editing) shows the scene now open.
TEST(EmptyTimelinePlanRoad, AStaticSceneOpenedFromAnotherShowsItsOwnColours)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 2, space);
    ASSERT_EQ(fixtures.size(), 2u);
    const std::uint32_t green = committedStaticScene(road, space, RGBData::fromRgb(0, 255, 0));
    const std::uint32_t blue = committedStaticScene(road, space, RGBData::fromRgb(0, 0, 255));
    ASSERT_NE(green, Archive::INVALID_OBJECT);
    ASSERT_NE(blue, Archive::INVALID_OBJECT);
    const auto all = [&](bool (*test)(const QColor&)) {
        const auto shown = road.planColours(fixtures);
        return std::all_of(shown.begin(), shown.end(), test);
    };

    SceneEditor* editor = engineSceneEditor(road.engine());
    editor->setCurrentScene(int(green));
    ASSERT_TRUE(AppRun::waitUntil([&] { return all(showsGreen); }, 5000));
    editor->setCurrentScene(int(blue));
    ASSERT_EQ(editor->currentSceneId(), int(blue));
    EXPECT_TRUE(AppRun::waitUntil([&] { return all(showsBlue); }, 5000));
    settle(500);
    EXPECT_TRUE(all(showsBlue));
}

} // namespace
