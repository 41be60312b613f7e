// A project simulation started at an hour of the day in the program as main builds it: a space
// with two Generic RGB fixtures patched on DMX 1, a red static scene tagged Night-time and a
// green one tagged Daytime (as the scene-tagging helper toggles tags), the day-or-night tags as
// "Configure Tags..." makes them. Played at noon the fixtures put out the day's green at once,
// not the night's red fading out over the set's five minutes; stopped and played again at
// 23:00 they put out the red at once. The simulated clock set back to noon while it plays is a
// change of the running schedule: the night's red fades out with the set's own fade.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "commands/operations/tag_set_operations.h"
#include "commands/toggle_tag_command.h"
#include "commands/tovik_undo_manager.h"

#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/tovik_app_engine.h"

#include "model/programming/scene.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "zelkor_core/containers/bitvector.h"
#include "zelkor_core/rgb_data.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"

#include <QAction>
#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace EndToEnd;

// The tag of the set with that name; INVALID_OBJECT when the set has none.
std::uint32_t tagNamed(const TagSet& set, const QString& name, int dbId)
{
    for (const std::uint32_t id : set.tagIds()) {
        const auto tag = Archive::ConstObjectPtr<Tag>::find(id, dbId);
        if (tag && tag->getUserName() == name)
            return id;
    }
    return Archive::INVALID_OBJECT;
}

TEST(DayNightStartRoad, ASimulationStartedAtAnHourShowsThatHourAtOnce)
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
    const std::uint32_t green = road.editStaticScene(space, RGBData::fromRgb(0, 255, 0));
    ASSERT_NE(green, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.commitEdit());

    TovikAppEngine& engine = road.engine();
    std::uint32_t setId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(0);
        setId = TovikOperations::createTagSet(TagSet::Type::DayNight, *engine.flavour());
        ASSERT_NE(setId, Archive::INVALID_OBJECT);
        transaction.commit();
    }
    const auto set = Archive::ConstObjectPtr<TagSet>::find(setId, road.dbId());
    ASSERT_TRUE(set);
    const std::uint32_t night = tagNamed(*set, QStringLiteral("Night-time"), road.dbId());
    const std::uint32_t day = tagNamed(*set, QStringLiteral("Daytime"), road.dbId());
    ASSERT_NE(night, Archive::INVALID_OBJECT);
    ASSERT_NE(day, Archive::INVALID_OBJECT);
    for (const auto& [scene, tag] : {std::pair{red, night}, std::pair{green, day}}) {
        auto command = std::make_unique<ToggleTagCommand>(
            getArrayIdForType<Scene>(), Zelkor::makeBitvector(scene + 1, scene), tag);
        ASSERT_TRUE(road.undo().push(command));
    }
    settle();

    SimulationController* simulation = engine.simulationController();
    ASSERT_NE(simulation, nullptr);
    const QColor redShown(255, 0, 0);
    const QColor greenShown(0, 255, 0);
    const auto shows = [&](const QColor& colour) {
        return AppRun::waitUntil(
            [&] {
                const std::vector<QColor> now = road.channelColours(universe, 2);
                return now[0] == colour && now[1] == colour;
            },
            5000);
    };
    const auto shownText = [&] {
        const std::vector<QColor> now = road.channelColours(universe, 2);
        return now[0].name().toStdString() + " " + now[1].name().toStdString();
    };

    // Played at noon on the first Play, then stopped and played at 23:00.
    const struct
    {
        QTime time;
        QColor colour;
    } starts[] = {{QTime(12, 0), greenShown}, {QTime(23, 0), redShown}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.time.toString().toStdString());
        simulation->actions().action(SimulatorActions::Stop)->trigger();
        settle();
        simulation->clock().setDateTime(QDate(2027, 6, 21), start.time);
        simulation->actions().action(SimulatorActions::Play)->trigger();
        EXPECT_TRUE(shows(start.colour)) << "the fixtures put out " << shownText();
    }

    // Back to noon while it plays: the red fades out over minutes, the green fades in.
    simulation->clock().setDateTime(QDate(2027, 6, 21), QTime(12, 0));
    settle(1000);
    const std::vector<QColor> fading = road.channelColours(universe, 2);
    EXPECT_GT(fading[0].red(), 128) << "the night's scene left at once: " << shownText();
    EXPECT_LT(fading[0].green(), 128) << "the day's scene came at once: " << shownText();
    simulation->actions().action(SimulatorActions::Stop)->trigger();
    settle();
}

} // namespace
