// Spaces and the layouts over them; touch interface, station and other device-side usage.
#include "usage_objects.h"

#include "appengine/usage_tracker_sampler_access.h"

#include "model/fixture_instance.h"
#include "model/interface/interface_button.h"
#include "model/interface/interface_slider.h"
#include "model/layout.h"
#include "model/physical_station.h"
#include "model/programming/dynamic_text.h"
#include "model/space.h"
#include "model/touch_station.h"

#include <gtest/gtest.h>

namespace {

using UsageTest::addTestObject;
using UsageTest::committedAvailableCount;
using UsageTest::committedUsedCount;
using UsageTest::hasBit;
using UsageTest::TrackerDatabaseTest;

using Options = UsageTracker::SubSpaceOptions;

std::set<std::uint32_t> bitsOf(const bitvector& bits)
{
    std::set<std::uint32_t> ids;
    for (std::size_t at = bits.find_first(); at != bitvector::npos; at = bits.find_next(at))
        ids.insert(std::uint32_t(at));
    return ids;
}

bitvector spaceSet(std::initializer_list<std::uint32_t> ids)
{
    bitvector bits(30);
    for (std::uint32_t id : ids)
        bits.set(id);
    return bits;
}

class SpaceUsageTest : public TrackerDatabaseTest
{
protected:
    Archive::ConstObjectPtr<Space> addSpace(std::uint32_t id, std::uint32_t parent,
                                            SpaceType type = SpaceType::Dependent)
    {
        const auto space = addTestObject<Space>(
            [&](Space& s) {
                s.setLocation(SpaceLocation(parent, QPointF()));
                s.setType(type);
            },
            id);
        UsageTracker::addSpace(*space);
        return space;
    }

    // S1 > S2 > S3 and S1 > S4, with S2's flag as given.
    void addTree(SpaceType typeOfS2 = SpaceType::Dependent)
    {
        edit([&] {
            addSpace(1, Archive::INVALID_OBJECT);
            addSpace(2, 1, typeOfS2);
            addSpace(3, 2);
            addSpace(4, 1);
        });
    }

    Archive::ConstObjectPtr<FixtureInstance> addInstance(std::uint32_t fixture, std::uint32_t space)
    {
        const auto instance = addTestObject<FixtureInstance>([&](FixtureInstance& i) {
            i.setFixtureId(fixture);
            i.setLocation(SpaceLocation(space, QPointF()));
        });
        UsageTracker::addFixtureInstanceToSpace(*instance);
        return instance;
    }

    Archive::ConstObjectPtr<Layout> addLayout(std::uint32_t id, std::uint32_t space)
    {
        return addTestObject<Layout>([&](Layout& l) { l.setSpaceId(space); }, id);
    }
};

TEST_F(SpaceUsageTest, SubSpaceWalks)
{
    addTree();
    EXPECT_EQ(bitsOf(UsageTracker::getSubSpaces(1, Options{0, false})),
              (std::set<std::uint32_t>{2, 4}));
    EXPECT_EQ(bitsOf(UsageTracker::getSubSpaces(1, Options{1, false})),
              (std::set<std::uint32_t>{2, 3, 4}));
    EXPECT_EQ(bitsOf(UsageTracker::getSubSpaces(1, Options{1, true})),
              (std::set<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(bitsOf(UsageTracker::getSubSpaces(1, Options{2, false})),
              (std::set<std::uint32_t>{2, 3, 4}));
    EXPECT_EQ(bitsOf(UsageTracker::getSubSpaces(Archive::INVALID_OBJECT, Options{0, true})),
              (std::set<std::uint32_t>{1}));
    EXPECT_EQ(bitsOf(UsageTracker::getSubSpacesOfSet(spaceSet({2, 4}))),
              (std::set<std::uint32_t>{3}));
    EXPECT_EQ(UsageTracker::getSubSpaces(1, Options{0, false}).size(), 30u);
}

TEST_F(SpaceUsageTest, FlaggedSubSpaceIsLeftOutWithEverythingBelow)
{
    addTree(SpaceType::Independent);
    EXPECT_EQ(bitsOf(UsageTracker::getSubSpaces(1, Options{2, false})),
              (std::set<std::uint32_t>{4}));
}

TEST_F(SpaceUsageTest, FixturesInSpaceAndTheFirstInstancesSpace)
{
    addTree();
    Archive::ConstObjectPtr<FixtureInstance> inX;
    Archive::ConstObjectPtr<FixtureInstance> inY;
    edit([&] {
        inX = addInstance(10, 3);
        inY = addInstance(10, 4);
        addInstance(11, 1);
    });
    EXPECT_EQ(UsageTracker::getContainingSpace(10), 3u);
    EXPECT_EQ(bitsOf(UsageTracker::getFixturesInSpace(1, 0)), (std::set<std::uint32_t>{11}));
    EXPECT_EQ(bitsOf(UsageTracker::getFixturesInSpace(1, 1)), (std::set<std::uint32_t>{10, 11}));
    EXPECT_EQ(bitsOf(UsageTracker::getFixturesInSpace(2, 1)), (std::set<std::uint32_t>{10}));
    EXPECT_EQ(UsageTracker::getFixturesInSpace(1, 1).size(), 2000u);
    EXPECT_TRUE(UsageTracker::getFixtureInstancesInSpace(3).test(inX->id));
    edit([&] { UsageTracker::removeFixtureInstanceFromSpace(*inX); });
    EXPECT_EQ(UsageTracker::getContainingSpace(10), 3u);
    edit([&] { UsageTracker::removeFixtureInstanceFromSpace(*inY); });
    EXPECT_EQ(UsageTracker::getContainingSpace(10), Archive::INVALID_OBJECT);
}

// The spaces directly holding one of a set of instances: a space's instances below it do not
// count for it, an instance taken out of its space names no space, and a set of any size works.
TEST_F(SpaceUsageTest, SpacesOfFixtureInstances)
{
    addTree();
    Archive::ConstObjectPtr<FixtureInstance> inS3;
    Archive::ConstObjectPtr<FixtureInstance> inS4;
    Archive::ConstObjectPtr<FixtureInstance> gone;
    Archive::ConstObjectPtr<FixtureInstance> unplaced;
    edit([&] {
        inS3 = addInstance(10, 3);
        inS4 = addInstance(10, 4);
        gone = addInstance(11, 2);
        unplaced = addInstance(12, Archive::INVALID_OBJECT);
        UsageTracker::removeFixtureInstanceFromSpace(*gone);
    });
    const auto spacesOf = [](std::initializer_list<std::uint32_t> ids, std::size_t bits) {
        bitvector instances(bits);
        for (std::uint32_t id : ids)
            instances.set(id);
        return bitsOf(UsageTracker::getSpacesOfFixtureInstances(instances));
    };
    for (const std::size_t bits : {std::size_t(4000), std::size_t(64)}) {
        SCOPED_TRACE(bits);
        EXPECT_EQ(spacesOf({inS3->id, inS4->id}, bits), (std::set<std::uint32_t>{3, 4}));
        EXPECT_EQ(spacesOf({inS3->id}, bits), (std::set<std::uint32_t>{3}));
        EXPECT_EQ(spacesOf({gone->id, unplaced->id}, bits), std::set<std::uint32_t>{});
        EXPECT_EQ(spacesOf({}, bits), std::set<std::uint32_t>{});
    }
    EXPECT_EQ(UsageTracker::getSpacesOfFixtureInstances(bitvector(4000)).size(), 30u);
}

// The sampler mapping reads the same records through the access the application installs.
TEST_F(SpaceUsageTest, SamplerAccessAnswersFromTheUsageRecords)
{
    addTree();
    Archive::ConstObjectPtr<FixtureInstance> drawing;
    edit([&] {
        const auto withMatrix = addTestObject<Space>(
            [&](Space& s) {
                s.setLocation(SpaceLocation(4, QPointF()));
                s.setPixelMatrixId(7);
            },
            5);
        UsageTracker::addSpace(*withMatrix);
        drawing = addInstance(10, 3);
        UsageTracker::addFixtureInstance(*drawing);
        addInstance(11, 1);
    });
    const UsageTrackerSamplerAccess tracker;
    const FixtureSamplerUsageAccess& access = tracker;
    EXPECT_EQ(access.findPixelMatrixOwner(7), 45u | (std::uint64_t(5) << 32));
    EXPECT_EQ(access.findPixelMatrixOwner(8), ~std::uint64_t(0));
    EXPECT_EQ(bitsOf(access.getSubSpaces(1, 0, true)), (std::set<std::uint32_t>{1, 2, 4}));
    EXPECT_EQ(bitsOf(access.getSubSpaces(1, 1, false)), (std::set<std::uint32_t>{2, 3, 4, 5}));
    EXPECT_EQ(bitsOf(access.getFixturesInSpace(1, 0)), (std::set<std::uint32_t>{11}));
    EXPECT_EQ(bitsOf(access.getFixturesInSpace(1, 1)), (std::set<std::uint32_t>{10, 11}));
    bitvector drawings(4000);
    access.getInstancesOfFixture(10, drawings);
    EXPECT_EQ(bitsOf(drawings), (std::set<std::uint32_t>{drawing->id}));
    ASSERT_TRUE(access.findSpaceByNumber(5));
    EXPECT_EQ(access.findSpaceByNumber(5)->getPixelMatrixId(), 7u);
    EXPECT_FALSE(access.findSpaceByNumber(29));
}

TEST_F(SpaceUsageTest, LayoutIsFoundThroughTheTopLevelSpace)
{
    addTree();
    Archive::ConstObjectPtr<Layout> layout;
    edit([&] {
        layout = addLayout(5, 1);
        UsageTracker::addLayoutSpace(*layout);
    });
    EXPECT_EQ(UsageTracker::getLayoutForSpace(3), 5u);
    EXPECT_EQ(UsageTracker::getLayoutForSpace(1), 5u);
    EXPECT_EQ(UsageTracker::getLayoutForSpace(9), Archive::INVALID_OBJECT);
    EXPECT_EQ(committedUsedCount(33), 1);
    EXPECT_EQ(committedAvailableCount(6), 1);
    edit([&] { UsageTracker::removeLayoutSpace(*layout); });
    EXPECT_EQ(UsageTracker::getLayoutForSpace(3), Archive::INVALID_OBJECT);
    EXPECT_EQ(committedUsedCount(33), 0);
    edit([&] { UsageTracker::addLayoutSpace(*addLayout(6, 1)); });
    EXPECT_EQ(UsageTracker::getLayoutForSpace(2), 6u);
}

TEST_F(SpaceUsageTest, VideoLayoutClaimsNoSpaceOrFeature)
{
    addTree();
    edit([&] {
        UsageTracker::setVideoLayoutController(5, 2);
        UsageTracker::addLayoutSpace(*addLayout(5, 1));
    });
    EXPECT_EQ(UsageTracker::getLayoutForSpace(1), Archive::INVALID_OBJECT);
    EXPECT_EQ(committedUsedCount(33), 0);
    EXPECT_EQ(committedAvailableCount(6), 0);
}

TEST_F(SpaceUsageTest, ParentCycleEndsTheWalks)
{
    edit([&] {
        addSpace(1, 2);
        addSpace(2, 1);
        // A child listed under itself as well.
        UsageTracker::moveObjectToSpace(45, 2, 7, 2);
        UsageTracker::addLayoutSpace(*addLayout(5, 1));
    });
    EXPECT_EQ(UsageTracker::getLayoutForSpace(1), Archive::INVALID_OBJECT);
    EXPECT_EQ(bitsOf(UsageTracker::getSubSpaces(1, Options{1, false})),
              (std::set<std::uint32_t>{2}));
    EXPECT_EQ(bitsOf(UsageTracker::getSubSpaces(2, Options{1, false})),
              (std::set<std::uint32_t>{1}));
}

TEST_F(SpaceUsageTest, CommittedQueriesMissAPendingRegistration)
{
    edit([&] {
        UsageTracker::moveObjectToSpace(48, 12, Archive::INVALID_OBJECT, 3);
        EXPECT_FALSE(hasBit(UsageTracker::getScenesInSpace(3), 12));
    });
    EXPECT_TRUE(UsageTracker::getScenesInSpace(3).test(12));
    EXPECT_FALSE(hasBit(UsageTracker::getScenesInSpace(Archive::INVALID_OBJECT), 12));
}

TEST_F(SpaceUsageTest, IdsBeyondTheKindsLimitAreNeverWritten)
{
    const std::uint32_t limit = Archive::arrayIdLimit(45);
    edit([&] { UsageTracker::moveObjectToSpace(45, limit + 10, 1, 2); });
    const auto record = committed<SpaceUsage>();
    EXPECT_EQ(record->members.at(2).at(45).size(), std::max<std::uint32_t>(limit, 30));
    EXPECT_TRUE(record->members.at(2).at(45).none());
}

using TouchUsageTest = TrackerDatabaseTest;

TEST_F(TouchUsageTest, TouchStationCountNeverGoesBelowZero)
{
    Archive::ConstObjectPtr<TouchStation> touch;
    edit([&] {
        touch = addTestObject<TouchStation>([](TouchStation& s) {
            s.setSpaceLocation(SpaceLocation(3, QPointF()));
            s.setTaggedSkins({{6, Touch::SkinId()}});
        });
        UsageTracker::removeStation(*touch);
    });
    EXPECT_EQ(UsageTracker::getStationCount(), 0u);
    edit([&] {
        UsageTracker::addStation(*touch);
        UsageTracker::addStation(*addTestObject<PhysicalStation>());
    });
    EXPECT_EQ(UsageTracker::getStationCount(), 1u);
    EXPECT_TRUE(UsageTracker::getStationsInSpace(3).test(touch->id));
    EXPECT_TRUE(committed<TagUsage>()->stationsWithSkinTag.at(6).test(touch->id));
    edit([&] { UsageTracker::removeStation(*touch); });
    EXPECT_EQ(UsageTracker::getStationCount(), 0u);
    EXPECT_FALSE(hasBit(UsageTracker::getStationsInSpace(3), touch->id));
}

TEST_F(TouchUsageTest, TheFirstControlKeepsAnAssignmentCode)
{
    edit([] {
        InterfaceButton button;
        button.id = 3;
        button.setElementNumber(1, 12);
        InterfaceSlider slider;
        slider.id = 4;
        slider.setElementNumber(2, 12);
        slider.setElementNumber(3, 13);
        UsageTracker::addControlAssignments(9, button);
        UsageTracker::addControlAssignments(9, slider);
    });
    EXPECT_EQ(UsageTracker::findControlAssignment(9, 12), (ControlAssignment{3, 1}));
    EXPECT_EQ(UsageTracker::findControlAssignment(9, 13), (ControlAssignment{4, 3}));
    EXPECT_EQ(UsageTracker::findControlAssignment(8, 12),
              (ControlAssignment{Archive::INVALID_OBJECT, 0}));
    edit([] {
        InterfaceButton button;
        button.setElementNumber(1, 12);
        UsageTracker::removeControlAssignments(9, button);
    });
    EXPECT_EQ(UsageTracker::findControlAssignment(9, 12).controlId, Archive::INVALID_OBJECT);
}

TEST_F(TouchUsageTest, NamedControlsLinkedPagesAndSlotObjects)
{
    edit([] {
        UsageTracker::addNamedControl(2, "Up", 5);
        UsageTracker::addNamedControl(2, "Up", 6);
        UsageTracker::addNamedControl(3, "Up", 7);
        UsageTracker::setLinkedPage(40, 8, true);
        UsageTracker::setSlotObjectConfiguration(11, 2);
        UsageTracker::setSlotObjectConfiguration(11, 3);
    });
    EXPECT_EQ(UsageTracker::getNamedControls(2, "Up"), (std::set<std::uint32_t>{5, 6}));
    EXPECT_EQ(UsageTracker::getNamedControlsOfConfiguration(2).size(), 1u);
    EXPECT_EQ(UsageTracker::getLinkedPageCount(40), 1u);
    EXPECT_EQ(UsageTracker::findSlotObjectConfiguration(11), 2u);
    edit([] {
        UsageTracker::removeNamedControl(2, "Up", 5);
        UsageTracker::removeNamedControl(2, "Up", 6);
        UsageTracker::setLinkedPage(40, 8, false);
    });
    EXPECT_TRUE(UsageTracker::getNamedControls(2, "Up").empty());
    EXPECT_EQ(committed<InterfaceControlUsage>()->linkedPages.count(40), 1u);
}

TEST_F(TouchUsageTest, NextNumbersBackgroundOwnersAndUuids)
{
    const QUuid uuid = QUuid::createUuid();
    edit([&] {
        EXPECT_EQ(UsageTracker::takeLayoutNumber(), 1u);
        EXPECT_EQ(UsageTracker::takeLayoutNumber(), 2u);
        EXPECT_EQ(UsageTracker::takeFontNumber(), 1u);
        UsageTracker::setBackgroundElementOwner(4, 23, 9);
        UsageTracker::setBackgroundElementOwner(4, 0, 0);
        UsageTracker::addDmxRecordingUuid(uuid, 3);
        UsageTracker::addDmxRecordingUuid(uuid, 4);
        UsageTracker::setIoModuleUuid(5, uuid);
        UsageTracker::setIoModuleUuid(6, uuid);
    });
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(4), (BackgroundElementOwner{0, 23, 9}));
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(5).ownerKind, Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::findDmxRecording(uuid), 3u);
    EXPECT_EQ(UsageTracker::findIoModule(uuid), 6u);
    EXPECT_FALSE(UsageTracker::hasFreeIoMInstanceNumber(6));
}

TEST_F(TouchUsageTest, ATextSlotNamedTwiceNeedsTwoRemovals)
{
    DynamicText text;
    text.setText("<Room> is <Room>, at <Time> \\<Plain>");
    DynamicText other;
    other.setText("<Time>");
    edit([&] {
        UsageTracker::updateTextSlotUsage(text.parts(), true);
        UsageTracker::updateTextSlotUsage(other.parts(), true);
    });
    EXPECT_EQ(UsageTracker::getTextSlotUseCounts(),
              (std::map<QString, std::uint32_t>{{"Room", 2}, {"Time", 2}}));
    EXPECT_FALSE(UsageTracker::isTextSlotUsed("Plain"));

    // Literal and mixed parts name no slot, and a name never counted is left alone.
    const std::list<DynamicTextPart> noSlots{DynamicTextPart::literal("Room"),
                                             DynamicTextPart(DynamicTextPart::Mixed, "Time")};
    edit([&] {
        UsageTracker::updateTextSlotUsage(noSlots, true);
        UsageTracker::updateTextSlotUsage({DynamicTextPart::slot("Absent")}, false);
    });
    EXPECT_EQ(UsageTracker::getTextSlotUseCounts().size(), 2u);
    EXPECT_FALSE(UsageTracker::isTextSlotUsed("Absent"));

    const std::list<DynamicTextPart> oneRoom{DynamicTextPart::slot("Room")};
    edit([&] { UsageTracker::updateTextSlotUsage(oneRoom, false); });
    EXPECT_EQ(UsageTracker::getTextSlotUseCounts().at("Room"), 1u);
    EXPECT_TRUE(UsageTracker::isTextSlotUsed("Room"));
    edit([&] { UsageTracker::updateTextSlotUsage(oneRoom, false); });
    EXPECT_FALSE(UsageTracker::isTextSlotUsed("Room"));
    EXPECT_EQ(UsageTracker::getTextSlotUseCounts().count("Room"), 0u);

    // Removing the whole text takes one use of each of its names.
    edit([&] { UsageTracker::updateTextSlotUsage(text.parts(), false); });
    EXPECT_EQ(UsageTracker::getTextSlotUseCounts(),
              (std::map<QString, std::uint32_t>{{"Time", 1}}));
    edit([&] { UsageTracker::updateTextSlotUsage(other.parts(), false); });
    EXPECT_TRUE(UsageTracker::getTextSlotUseCounts().empty());
    EXPECT_EQ(committed<TextSlotUsage>()->textSlotUseCounts.size(), 0u);
}

} // namespace
