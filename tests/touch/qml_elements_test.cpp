#include "touch/models/sends_recording_comms.h"

#include "touch/qml_boolean.h"
#include "touch/qml_group.h"
#include "touch/qml_scene.h"
#include "touch/qml_space.h"
#include "touch/qml_tag.h"
#include "touch/qml_tag_set.h"

#include "touch/models/group.h"
#include "touch/models/scene.h"
#include "touch/models/space.h"
#include "touch/models/tag.h"
#include "touch/models/tag_set.h"

#include "touch/base/project_data.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace V1 = Touch::V1;

namespace {

std::unique_ptr<V1::QmlSpace> wrap(const std::shared_ptr<Touch::Space>& space)
{
    return std::make_unique<V1::QmlSpace>(space, &space->intensityMaster(),
                                          &space->intensityOverride(), &space->colourOverride(),
                                          &space->colourTemperatureOverride(), nullptr);
}

} // namespace

TEST(TouchQmlBoolean, ToggleAlwaysSignalsSetOnlyOnChange)
{
    V1::QmlBoolean boolean;
    QSignalSpy changed(&boolean, &V1::QmlBoolean::valueChanged);
    boolean.toggle();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    boolean.setValue(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(boolean.property("value").toBool());
}

TEST(TouchQmlElements, UnboundElementsReadDefaultsAndIgnoreCommands)
{
    V1::QmlSpace space;
    EXPECT_EQ(space.name(), "Invalid Space");
    EXPECT_EQ(space.spaceId(), 4294967295u);
    EXPECT_EQ(space.parentSpace(), 4294967295u);
    EXPECT_EQ(space.intensityMaster(), 1.0);
    EXPECT_EQ(space.intensityOverride(), -1.0);
    EXPECT_FALSE(space.colourOverride()->colour().isValid());
    EXPECT_EQ(space.colourTemperatureOverride()->colourTemperature(), -1.0);
    EXPECT_EQ(int(space.sceneRecallOptions()), 0);
    space.setIntensityMaster(0.2);
    space.colourOverride()->setIntensity(0.5);
    EXPECT_EQ(space.intensityMaster(), 1.0);
    EXPECT_EQ(space.colourOverride()->intensity(), -1.0);

    V1::QmlScene scene;
    EXPECT_EQ(scene.name(), "Invalid Scene");
    EXPECT_EQ(scene.number(), -1);
    EXPECT_EQ(int(scene.state()), 5);
    scene.activate();

    V1::QmlTag tag;
    EXPECT_EQ(tag.name(), "Invalid Tag");
    EXPECT_FALSE(tag.active());
    tag.activate();

    V1::QmlTagSet tagSet;
    EXPECT_EQ(tagSet.name(), "Invalid TagSet");
    EXPECT_EQ(tagSet.id(), 4294967295u);

    V1::QmlGroup group;
    EXPECT_EQ(group.groupId(), 4294967295u);
    EXPECT_EQ(group.intensityOverride(), -1.0);
    EXPECT_FALSE(group.hasAnyPageTemplate());
}

TEST(TouchQmlSpace, WritesReachTheRemoteOnlyWhenTheyDiffer)
{
    Touch::SpaceEntry entry;
    entry.name = "Hall";
    auto space = std::make_shared<Touch::Space>(
        4, entry,
        Touch::PageTemplateEntries{PageTemplateEntry(Touch::PageTemplateType::SceneRecall,
                                                     Touch::PageTemplateOptionFlags(7))},
        std::weak_ptr<Touch::Space>());
    auto comms = std::make_shared<SendsRecordingComms>();
    space->setCommsInterface(comms);
    auto element = wrap(space);
    EXPECT_EQ(element->name(), "Hall");
    EXPECT_EQ(element->spaceId(), 4u);
    EXPECT_EQ(int(element->sceneRecallOptions()), 3);
    EXPECT_TRUE(element->hasAnyPageTemplate());

    RemoteValue<double>& master = space->intensityMaster().level();
    QSignalSpy stored(&master, &ValueChangeEmitter::aboutToChangeValue);
    QSignalSpy shown(element.get(), &V1::QmlSpace::intensityMasterChanged);
    element->setIntensityMaster(0.5);
    element->setIntensityMaster(0.5);
    EXPECT_EQ(stored.count(), 1);
    EXPECT_TRUE(master.isHoldingOff());
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toDouble(), 0.5);
    EXPECT_EQ(comms->sent, QStringList({"space 4 master 0.5"}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QSignalSpy overrideStored(&space->intensityOverride().level(),
                              &ValueChangeEmitter::aboutToChangeValue);
    element->setIntensityOverride(nan);
    element->setIntensityOverride(nan);
    EXPECT_EQ(overrideStored.count(), 2);
    EXPECT_TRUE(std::isnan(element->intensityOverride()));

    element->setIntensityMaster(std::numeric_limits<double>::infinity());
    element->colourOverride()->setColour(Qt::red);
    EXPECT_EQ(element->colourOverride()->colour(), QColor(Qt::red));
    element->colourTemperatureOverride()->setColourTemperature(0.25);
    EXPECT_EQ(element->colourTemperatureOverride()->colourTemperature(), 0.25);
}

TEST(TouchQmlGroup, ReadsItsGroupAndForwardsItsOverride)
{
    auto group = std::make_shared<Touch::Group>(
        7, Touch::GroupEntry{3, "Wash", 0},
        Touch::PageTemplateEntries{
            PageTemplateEntry(Touch::PageTemplateType::ColourOverride, Touch::SecondOption)},
        2);
    V1::QmlGroup element(group, &group->intensityOverride(), &group->colourOverride(),
                         &group->colourTemperatureOverride(), nullptr);
    EXPECT_TRUE(element.hasAnyPageTemplate());
    EXPECT_FALSE(element.intensityOverrideAvailable());
    EXPECT_TRUE(element.colourOverrideAvailable());
    EXPECT_EQ(element.parentSpace(), 2u);
    EXPECT_EQ(element.userNumber(), 3u);
    QSignalSpy shown(&element, &V1::QmlGroup::intensityOverrideChanged);
    QSignalSpy colour(element.colourOverride(), &V1::QmlColourOverride::colourChanged);
    element.setIntensityOverride(0.3);
    element.colourOverride()->setColour(Qt::blue);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(colour.count(), 1);
}

TEST(TouchQmlScene, StateIsConvertedAndActivationReachesTheScene)
{
    qRegisterMetaType<V1::SceneState>();
    auto scene = std::make_shared<Touch::Scene>(9, Touch::SceneEntry{2, "Warm"}, 1);
    V1::QmlScene element(scene, nullptr);
    QSignalSpy state(&element, &V1::QmlScene::stateChanged);
    QSignalSpy activated(scene.get(), &Touch::Scene::activated);
    scene->setState(Touch::SceneState::Overridden);
    EXPECT_EQ(int(element.state()), 4);
    ASSERT_EQ(state.count(), 1);
    EXPECT_EQ(state.at(0).at(0).value<V1::SceneState>(), V1::SceneState::Overridden);
    element.activate();
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(element.name(), "Warm");
    EXPECT_EQ(element.number(), 2);
}

TEST(TouchQmlTag, FollowsItsTagAndOutlivesIt)
{
    auto tag = std::make_unique<Touch::Tag>(Touch::TagEntry{5, "Day", 1});
    V1::QmlTag element(tag.get());
    QSignalSpy active(&element, &V1::QmlTag::activeChanged);
    QSignalSpy requested(tag.get(), &Touch::Tag::activateRequested);
    tag->setActive(true);
    EXPECT_TRUE(element.active());
    EXPECT_EQ(active.count(), 1);
    element.activate();
    EXPECT_EQ(requested.count(), 1);

    tag.reset();
    EXPECT_FALSE(element.active());
    EXPECT_EQ(element.name(), "Day");
    element.activate();

    Touch::TagSet record;
    record.id = 3;
    record.name = "Seasons";
    V1::QmlTagSet tagSet(&record);
    record.name = "changed";
    EXPECT_EQ(tagSet.name(), "Seasons");
    EXPECT_EQ(tagSet.id(), 3u);
}
