#include "sends_recording_comms.h"

#include "touch/models/group.h"
#include "touch/models/scene.h"
#include "touch/models/space.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using Touch::PageTemplateType;

namespace {

Touch::SpaceEntry spaceEntry(int userNumber, std::set<Touch::SpaceId> children = {})
{
    Touch::SpaceEntry entry;
    entry.userNumber = userNumber;
    entry.name = QString("Space %1").arg(userNumber);
    entry.colour = 0x102030;
    entry.childSpaces = std::move(children);
    return entry;
}

} // namespace

TEST(TouchSpaceObject, TheFirstEntryOfATypeGivesItsOptions)
{
    Touch::Space space(
        4, spaceEntry(1),
        {PageTemplateEntry(PageTemplateType::IntensityOverride, Touch::PageTemplateOptionFlags(3)),
         PageTemplateEntry(PageTemplateType::IntensityOverride, Touch::FirstOption)},
        {});
    EXPECT_TRUE(space.intensityOverrideAvailable());
    EXPECT_EQ(int(space.intensityOverrideOptions()), 3);
    EXPECT_TRUE(space.hasAnyPageTemplate());
    EXPECT_EQ(space.colour(), QColor(0x10, 0x20, 0x30));

    Touch::Space bare(5, spaceEntry(2), {}, {});
    EXPECT_FALSE(bare.sceneRecallAvailable() || bare.intensityMasterAvailable() ||
                 bare.intensityOverrideAvailable() || bare.colourOverrideAvailable() ||
                 bare.colourTemperatureOverrideAvailable() || bare.hasAnyPageTemplate());
    EXPECT_EQ(int(bare.sceneRecallOptions() | bare.intensityMasterOptions() |
                  bare.intensityOverrideOptions() | bare.colourOverrideOptions() |
                  bare.colourTemperatureOverrideOptions()),
              0);
}

TEST(TouchGroupObject, OnlyOverridePagesCount)
{
    for (auto type : {PageTemplateType::SceneRecall, PageTemplateType::IntensityMaster}) {
        Touch::Group group(1, {}, {PageTemplateEntry(type, {})}, 0);
        EXPECT_FALSE(group.hasAnyPageTemplate());
    }
    Touch::Group group(
        1, {}, {PageTemplateEntry(PageTemplateType::ColourOverride, Touch::SecondOption)}, 0);
    EXPECT_TRUE(group.hasAnyPageTemplate());
    EXPECT_EQ(int(group.colourOverrideOptions()), 2);
}

TEST(TouchSpaceObject, ParentIsHeldWeakly)
{
    auto root = std::make_shared<Touch::Space>(
        1, spaceEntry(1, {2, 3}), Touch::PageTemplateEntries(), std::weak_ptr<Touch::Space>());
    EXPECT_FALSE(root->hasParent());
    EXPECT_EQ(root->parentSpace(), -1);
    EXPECT_EQ(root->siblingSpaces(), std::vector<int>({1}));

    Touch::Space child(3, spaceEntry(3), {}, root);
    EXPECT_TRUE(child.hasParent());
    EXPECT_EQ(child.parentSpace(), 1);
    EXPECT_EQ(child.siblingSpaces(), std::vector<int>({2, 3}));
    root.reset();
    EXPECT_FALSE(child.hasParent());
    EXPECT_EQ(child.parentSpace(), -1);
    EXPECT_EQ(child.siblingSpaces(), std::vector<int>({3}));
}

TEST(TouchSpaceObject, OverridesSendWithTheSpacesOwnIdOnlyWithComms)
{
    Touch::SpaceEntry entry = spaceEntry(1);
    entry.scenes[9] = {};
    entry.scenes[2] = {};
    Touch::Space space(7, entry, {}, {});
    EXPECT_EQ(space.sceneIds(), std::vector<int>({2, 9}));
    space.intensityOverride().level().setValue(0.5);
    auto comms = std::make_shared<SendsRecordingComms>();
    space.setCommsInterface(comms);
    space.intensityMaster().level().setValue(0.4);
    space.intensityOverride().level().setValue(0.6);
    space.colourOverride().colour().setValue(QColor(Qt::green));
    space.colourTemperatureOverride().intensity().setValue(0.3);
    EXPECT_EQ(comms->sent,
              QStringList({"space 7 master 0.4", "space 7 intensity 0.6",
                           "space 7 colour #00ff00 1", "space 7 temperature 0.3 0.5"}));
}

// The master and overrides are made when first asked for; resets before then leave the
// values a theme then reads at their defaults, and send nothing.
TEST(TouchSpaceObject, ResetsBeforeTheValuesAreAskedForLeaveTheirDefaults)
{
    Touch::Space space(7, spaceEntry(1), {}, {});
    auto comms = std::make_shared<SendsRecordingComms>();
    space.setCommsInterface(comms);
    space.resetRemoteValues();
    space.resetOverrides();
    EXPECT_DOUBLE_EQ(space.intensityMaster().level().value(), 1.0);
    EXPECT_DOUBLE_EQ(space.intensityOverride().level().value(), -1.0);
    EXPECT_FALSE(space.colourOverride().colour().value().isValid());
    EXPECT_DOUBLE_EQ(space.colourTemperatureOverride().colourTemperature().value(), -1.0);
    EXPECT_EQ(&space.intensityMaster(), &space.intensityMaster());
    EXPECT_TRUE(comms->sent.isEmpty());
}

TEST(TouchGroupObject, OverridesSendWithTheGroupsOwnIdAndNoMaster)
{
    Touch::Group group(12, {}, {}, 3);
    auto comms = std::make_shared<SendsRecordingComms>();
    group.setCommsInterface(comms);
    group.setIntensityMaster(0.5);
    group.intensityOverride().level().setValue(0.2);
    group.colourOverride().intensity().setValue(0.9);
    group.colourTemperatureOverride().colourTemperature().setValue(0.7);
    EXPECT_EQ(comms->sent, QStringList({"group 12 intensity 0.2", "group 12 colour #ffffff 0.9",
                                        "group 12 temperature 1 0.7"}));
    EXPECT_EQ(group.parentSpace(), 3);
}

TEST(TouchSceneObject, ActivationEmitsOnceAndLogs)
{
    Touch::Scene scene(12, {1, "Night"}, 4);
    QSignalSpy activated(&scene, &Touch::Scene::activated);
    QTest::ignoreMessage(QtDebugMsg, "Scene \"12: Night\" activated");
    scene.activate();
    EXPECT_EQ(activated.count(), 1);

    QSignalSpy states(&scene, &Touch::Scene::stateChanged);
    scene.setState(Touch::SceneState::Active);
    scene.setState(Touch::SceneState::Active);
    EXPECT_EQ(states.count(), 1);
    EXPECT_EQ(scene.state(), Touch::SceneState::Active);
}
