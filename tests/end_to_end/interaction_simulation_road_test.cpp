// An interaction from a tag set's active tag to a space's intensity master, in the program as
// main builds it, tried as a new user would: RGB fixtures placed in a space and patched, a
// static scene given white and committed, a "Day/Night" tag set and an interaction that gives
// the space's master a level per tag. When the simulation starts, the master already follows
// the tag that is active, and the fixtures put out that share of the scene.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "zelkor_core/rgb_data.h"

#include "commands/create_integration_binding_command.h"
#include "commands/operations/tag_set_operations.h"
#include "commands/set_space_type_command.h"
#include "commands/tovik_undo_manager.h"

#include "appengine/tovik_app_engine.h"

#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/playback_api.h"

#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/integrations/tessaro_integration.h"
#include "model/space.h"
#include "model/space_type.h"
#include "model/tag_set.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace EndToEnd;

TEST(InteractionSimulationRoad, TheActiveTagSetsTheMasterWhenTheSimulationStarts)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 2, space);
    ASSERT_EQ(fixtures.size(), 2u);
    const std::uint32_t universe = road.patchFixtures(fixtures, 3);
    ASSERT_NE(universe, Archive::INVALID_OBJECT);
    const std::uint32_t sceneId = road.editStaticScene(space, RGBData::fromRgb(255, 255, 255));
    ASSERT_NE(sceneId, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.commitEdit());

    // The tag set as "Configure Tags..." makes it; its first tag is active from the start. A
    // custom set has no schedule events, so no sunrise or sunset changes the tag while this runs.
    std::uint32_t tagSetId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(road.dbId());
        tagSetId = TovikOperations::createTagSet(TagSet::Type::Custom, *road.engine().flavour());
        transaction.commit();
    }
    ASSERT_NE(tagSetId, Archive::INVALID_OBJECT);
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId, road.dbId());
    ASSERT_TRUE(tagSet);
    ASSERT_EQ(tagSet->tagCount(), 2u);
    const std::uint32_t activeTag = tagSet->defaultTag();
    ASSERT_NE(activeTag, Archive::INVALID_OBJECT);

    // "Create interaction": Active Tag of the set to the space's Intensity Master, a quarter
    // for the active tag and full for the other.
    auto levels = std::make_shared<TagFractionTransformDefinition>();
    for (const std::uint32_t tag : tagSet->tagIds())
        levels->setLevel(tag, tag == activeTag ? 0.25 : 1.0);
    IntegrationBinding binding;
    binding.setSource({TessaroIntegration::ActiveTag, 46, tagSetId, 0});
    binding.setSink({TessaroIntegration::IntensityMaster, 45, space, 0});
    binding.setTransform(levels);
    auto create = std::make_unique<CreateIntegrationBindingCommand>(binding, road.engine());
    ASSERT_TRUE(road.undo().push(create));
    settle();

    road.playInProjectSimulation(sceneId);
    const GroupFaderKey master = GroupFaderKeys::forSpace(std::uint8_t(space));
    EXPECT_TRUE(AppRun::waitUntil([&] { return PlaybackAPI::getIntensityMasterLevel(master) == 25; },
                                  10000))
        << "the space's master is at " << PlaybackAPI::getIntensityMasterLevel(master)
        << "% when the simulation has started";
    const auto quarterWhite = [&] {
        const std::vector<QColor> out = road.channelColours(universe, 2);
        return out.size() == 2 && std::all_of(out.begin(), out.end(), [](const QColor& colour) {
                   return colour.isValid() && colour.red() > 40 && colour.red() < 90 &&
                          colour.green() > 40 && colour.green() < 90 && colour.blue() > 40 &&
                          colour.blue() < 90;
               });
    };
    EXPECT_TRUE(AppRun::waitUntil(quarterWhite, 10000))
        << "the fixtures do not put out a quarter of the scene's white";
    run.app->setProjectModified(false);
    run.app->closeCurrentProject();
}

// The space's Type changed in the properties panel while the simulation runs, then "End project
// simulation" and a new start: the master follows the active tag again at once, with no tag
// clicked.
TEST(InteractionSimulationRoad, TheMasterFollowsTheTagAgainAfterASpaceEditAndARestart)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 2, space);
    ASSERT_EQ(fixtures.size(), 2u);
    const std::uint32_t universe = road.patchFixtures(fixtures, 3);
    ASSERT_NE(universe, Archive::INVALID_OBJECT);
    const std::uint32_t sceneId = road.editStaticScene(space, RGBData::fromRgb(255, 255, 255));
    ASSERT_NE(sceneId, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.commitEdit());
    std::uint32_t tagSetId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(road.dbId());
        tagSetId = TovikOperations::createTagSet(TagSet::Type::Custom, *road.engine().flavour());
        transaction.commit();
    }
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId, road.dbId());
    ASSERT_TRUE(tagSet);
    const std::uint32_t activeTag = tagSet->defaultTag();
    auto levels = std::make_shared<TagFractionTransformDefinition>();
    for (const std::uint32_t tag : tagSet->tagIds())
        levels->setLevel(tag, tag == activeTag ? 0.25 : 1.0);
    IntegrationBinding binding;
    binding.setSource({TessaroIntegration::ActiveTag, 46, tagSetId, 0});
    binding.setSink({TessaroIntegration::IntensityMaster, 45, space, 0});
    binding.setTransform(levels);
    auto create = std::make_unique<CreateIntegrationBindingCommand>(binding, road.engine());
    ASSERT_TRUE(road.undo().push(create));
    settle();

    road.playInProjectSimulation(sceneId);
    const GroupFaderKey master = GroupFaderKeys::forSpace(std::uint8_t(space));
    const auto atQuarter = [&] { return PlaybackAPI::getIntensityMasterLevel(master) == 25; };
    ASSERT_TRUE(AppRun::waitUntil(atQuarter, 10000));

    bitvector edited(std::size_t(space) + 1);
    edited.set(space);
    const auto before = Archive::ConstObjectPtr<Space>::find(space, road.dbId());
    ASSERT_TRUE(before);
    const SpaceType other =
        before->getType() == SpaceType::Independent ? SpaceType::Dependent : SpaceType::Independent;
    auto retype = std::make_unique<SetSpaceTypeCommand>(edited, other);
    ASSERT_TRUE(road.undo().push(retype));
    settle(300);
    EXPECT_TRUE(atQuarter()) << "the space edit moved the master to "
                             << PlaybackAPI::getIntensityMasterLevel(master) << "%";

    SimulationController* simulation = road.engine().simulationController();
    ASSERT_NE(simulation, nullptr);
    simulation->actions().action(SimulatorActions::Stop)->trigger();
    settle(300);
    road.playInProjectSimulation(sceneId);
    EXPECT_TRUE(AppRun::waitUntil(atQuarter, 10000))
        << "after the restart the space's master is at "
        << PlaybackAPI::getIntensityMasterLevel(master) << "%";
    const auto quarterWhite = [&] {
        const std::vector<QColor> out = road.channelColours(universe, 2);
        return out.size() == 2 && std::all_of(out.begin(), out.end(), [](const QColor& colour) {
                   return colour.isValid() && colour.red() > 40 && colour.red() < 90 &&
                          colour.green() > 40 && colour.green() < 90 && colour.blue() > 40 &&
                          colour.blue() < 90;
               });
    };
    EXPECT_TRUE(AppRun::waitUntil(quarterWhite, 10000))
        << "after the restart the fixtures do not put out a quarter of the scene's white";
    run.app->setProjectModified(false);
    run.app->closeCurrentProject();
}

} // namespace
