// The rebuild at project activation over small projects made of real objects: the records of an
// empty project, the numbering, ownership and feature rules of the steps, bad numbers from
// files, the rollback of a failed activation, and the records of a rebuild against those of
// the same objects created one by one through the tracker operations.
#include "activation_support.h"

#include "model/adjustment.h"
#include "model/composition.h"
#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/function.h"
#include "model/group.h"
#include "model/integrations/integration_binding.h"
#include "model/kinet_power_supply.h"
#include "model/layout.h"
#include "model/media_clip.h"
#include "model/object_folder.h"
#include "model/physical_station.h"
#include "model/pixel_matrix.h"
#include "model/programming/custom_preset.h"
#include "model/programming/dmx_recording.h"
#include "model/programming/font_data.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/project_properties.h"
#include "model/project_replication.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

namespace {

using UsageTest::ActivationTest;
using UsageTest::addTestObject;
using UsageTest::committedAvailableCount;
using UsageTest::committedUsedCount;

// The single pools of the rebuild, by kind.
const Archive::ArrayId singlePoolKinds[] = {2, 5, 6, 14, 16, 19, 21, 45, 46, 48, 50, 54};

TEST_F(ActivationTest, AnEmptyProjectGetsEveryRecordWithCountersAtOneAndEmptyPools)
{
    rebuild();
    for (Archive::ObjectId id = 0; id < 39; ++id) {
        SCOPED_TRACE(id);
        const bool usage = id != 27 && id != 33 && id != 34 && id != 37;
        EXPECT_EQ(bool(Archive::findObject(usageRecordArrayId, id, dbId)), usage);
    }
    EXPECT_EQ(committed<DaliInterfaceUsage>()->nextDaliInterfaceNumber, 1u);
    EXPECT_EQ(committed<LayoutUsage>()->nextLayoutNumber, 1u);
    EXPECT_EQ(committed<MediaClipUsage>()->nextNumber, 1u);
    EXPECT_EQ(committed<FontUsage>()->nextFontNumber, 1u);
    EXPECT_EQ(committed<PixelMatrixUsage>()->nextNumber, 1u);
    EXPECT_EQ(committed<TriggerScriptUsage>()->nextNumber, 1u);
    EXPECT_EQ(committed<InterfaceControlUsage>()->nextInterfaceConfigurationNumber, 1u);
    EXPECT_EQ(committed<InterfaceControlUsage>()->nextInterfaceFontNumber, 1u);
    for (Archive::ArrayId kind : singlePoolKinds) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(UsageTracker::isIdFree(kind, 0));
        EXPECT_TRUE(UsageTracker::isIdFree(kind, 1));
        EXPECT_EQ(UsageTracker::peekNextFreeId(kind), 1u);
    }
    const bitvector& functions = committed<FunctionUsage>()->freeFunctionIds;
    ASSERT_EQ(functions.size(), 64u);
    for (std::size_t id = 0; id < 64; ++id)
        EXPECT_EQ(functions.test(id), id >= 32) << id;
    for (const auto& used : committed<GuiFeatureUsage>()->usedCounts)
        EXPECT_EQ(used.second, 0) << used.first;
    for (const auto& available : committed<GuiFeatureUsage>()->availableCounts)
        EXPECT_EQ(available.second, 0) << available.first;
}

TEST_F(ActivationTest, ProjectPropertiesCountTheirTwoFeaturesAndOwnTheirElements)
{
    edit([] {
        addTestObject<ProjectProperties>(
            [](ProjectProperties& p) {
                p.setTimelineAudio(true);
                p.setRemoteSiteLinkText("site-1");
                LayoutProperties layout;
                layout.backgroundElementIds = {100, 101};
                p.setLayoutTemplate(layout);
            },
            0);
        addTestObject<Layout>(
            [](Layout& l) {
                l.setUserId(UserObjectId(4, QString()));
                l.setBackgroundElementIds({101, 102});
            },
            2);
    });
    rebuild();
    EXPECT_EQ(committedUsedCount(32), 1);
    EXPECT_EQ(committedUsedCount(37), 1);
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(100), (BackgroundElementOwner{0, 0, 0}));
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(101), (BackgroundElementOwner{0, 0, 0}));
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(102), (BackgroundElementOwner{0, 23, 2}));
    EXPECT_EQ(committed<LayoutUsage>()->nextLayoutNumber, 5u);
    EXPECT_EQ(committedUsedCount(33), 1);
    EXPECT_EQ(committedAvailableCount(6), 1);
}

TEST_F(ActivationTest, TwoControllersCountFeature48OnceAndMakeFeaturesZeroToThreeAvailable)
{
    edit([] {
        for (std::uint32_t number : {1u, 2u})
            addTestObject<Controller>([&](Controller& c) {
                c.setKind(1);
                c.setUserId(UserObjectId(number, QString()));
            });
    });
    rebuild();
    EXPECT_EQ(committedUsedCount(48), 1);
    for (int number = 0; number <= 3; ++number)
        EXPECT_EQ(committedAvailableCount(number), 2) << number;
}

TEST_F(ActivationTest, ModelGroupsAndGroupsNumberedZeroTakeNoNumber)
{
    const FixtureModelKey key = FixtureModelKey::fromValue(0x00040004);
    edit([&] {
        addTestObject<FixtureModel>([&](FixtureModel& m) { m.spec().key = key; }, 1);
        addTestObject<Group>(
            [&](Group& g) {
                g.setFixtureModelKey(key);
                g.setUserId(UserObjectId(3, QString()));
            },
            10);
        addTestObject<Group>([](Group& g) { g.setUserId(UserObjectId(0, QString())); }, 11);
        addTestObject<Group>(
            [](Group& g) {
                g.setUserId(UserObjectId(5, QString()));
                g.insertMember(FixOrGroupKey::group(11), -1);
                g.insertMember(FixOrGroupKey::fixture(2), -1);
            },
            12);
    });
    rebuild();
    const FreeUserNumbers& pool = committed<GroupUsage>()->userNumbers;
    EXPECT_TRUE(pool.isFree(3));
    EXPECT_FALSE(pool.isFree(5));
    EXPECT_EQ(pool.usedCount(), 2u);
    EXPECT_EQ(UsageTracker::findModelGroup(key), 10u);
    EXPECT_EQ(UsageTracker::getReferences(5, 11, 5), (std::set<std::uint32_t>{12}));
    EXPECT_FALSE(UsageTracker::isReferenced(5, 2));
}

// Number 0 of a space, station, playback group or controller is marked as taken; the pool
// never hands it out and counts nothing more for it.
TEST_F(ActivationTest, NumberZeroStaysTakenForSpacesStationsPlaybackGroupsAndControllers)
{
    edit([] {
        addTestObject<Space>([](Space& s) { s.setUserId(UserObjectId(0, QString())); });
        addTestObject<PhysicalStation>(
            [](PhysicalStation& s) { s.setUserObjectId(UserObjectId(0, QString())); });
        addTestObject<PlaybackGroup>([](PlaybackGroup& g) { g.setNumber(0); });
        addTestObject<Controller>([](Controller& c) { c.setKind(1); });
    });
    rebuild();
    for (Archive::ArrayId kind : {45u, 50u, 54u, 19u}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(UsageTracker::isIdFree(kind, 0));
        EXPECT_EQ(UsageTracker::peekNextFreeId(kind), 1u);
    }
    EXPECT_EQ(committed<SpaceUsage>()->userNumbers.usedCount(), 1u);
    EXPECT_EQ(committed<StationUsage>()->numberOwners.idOf(0), 0u);
}

TEST_F(ActivationTest, AFolderItemInTwoFoldersEndsInTheHigherOne)
{
    edit([] {
        for (Archive::ObjectId folderId : {4u, 9u}) {
            addTestObject<ObjectFolder>(
                [&](ObjectFolder& f) {
                    f.insertItem(Archive::ObjectTag(0, 6, 3), 0);
                    f.insertItem(Archive::ObjectTag(0, 7, folderId), 0);
                },
                folderId);
        }
        addTestObject<ObjectFolder>(
            [](ObjectFolder& f) {
                f.insertItem(Archive::ObjectTag(0, 10, 1), 0);
                f.insertItem(Archive::ObjectTag(0, 55, 2), 0);
                f.insertItem(Archive::ObjectTag(0, 14, 3), 0);
            },
            5);
    });
    rebuild();
    const auto record = committed<ObjectFolderUsage>();
    EXPECT_EQ(UsageTracker::getStaticSceneFolder(3), 9u);
    EXPECT_EQ(UsageTracker::getMediaClipFolder(4), 4u);
    EXPECT_EQ(UsageTracker::getMediaClipFolder(9), 9u);
    EXPECT_EQ(record->customPresetFolders, (std::map<std::uint32_t, std::uint32_t>{{1, 5}}));
    EXPECT_EQ(record->dmxRecordingFolders, (std::map<std::uint32_t, std::uint32_t>{{2, 5}}));
    EXPECT_TRUE(record->otherFolders.empty());
}

TEST_F(ActivationTest, ASpaceAndASpaceGroupOnOnePixelMatrixLeaveTheSpaceAsOwner)
{
    edit([] {
        addTestObject<Group>(
            [](Group& g) {
                g.setSpaceId(3);
                g.setPixelMatrixId(5);
            },
            8);
        addTestObject<Group>(
            [](Group& g) {
                g.setSpaceId(4);
                g.setPixelMatrixId(6);
            },
            9);
        addTestObject<Space>([](Space& s) { s.setPixelMatrixId(5); }, 3);
    });
    rebuild();
    EXPECT_EQ(UsageTracker::findPixelMatrixOwner(5), (std::uint64_t(3) << 32) | 45u);
    EXPECT_EQ(UsageTracker::findPixelMatrixOwner(6), (std::uint64_t(9) << 32) | 5u);
}

TEST_F(ActivationTest, EveryReplicationButTheFirstCountsFeature30)
{
    edit([] { addTestObject<ProjectReplication>({}, 0); });
    rebuild();
    EXPECT_EQ(committedUsedCount(30), 0);
}

TEST_F(ActivationTest, ASecondReplicationCountsFeature30Once)
{
    edit([] {
        addTestObject<ProjectReplication>({}, 0);
        addTestObject<ProjectReplication>({}, 1);
    });
    rebuild();
    EXPECT_EQ(committedUsedCount(30), 1);
}

TEST_F(ActivationTest, CountersFollowTheHighestNumber)
{
    edit([] {
        for (std::uint32_t number : {1u, 2u, 7u})
            addTestObject<MediaClip>(
                [&](MediaClip& c) { c.setUserId(UserObjectId(number, QString())); });
        addTestObject<FontData>([](FontData& f) { f.setIdentity(UserObjectId(12, QString())); });
        addTestObject<PixelMatrix>([](PixelMatrix& m) { m.setUserId(UserObjectId(3, QString())); });
        addTestObject<PixelMatrix>([](PixelMatrix& m) { m.setUserId(UserObjectId(2, QString())); });
    });
    rebuild();
    edit([] {
        EXPECT_EQ(UsageTracker::takeMediaClipNumber(), 8u);
        EXPECT_EQ(UsageTracker::takeMediaClipNumber(), 9u);
    });
    EXPECT_EQ(committed<FontUsage>()->nextFontNumber, 13u);
    EXPECT_EQ(committed<PixelMatrixUsage>()->nextNumber, 4u);
    EXPECT_EQ(committedUsedCount(39), 2);
}

TEST_F(ActivationTest, ExistingFunctionsTakeTheirIds)
{
    edit([] {
        addTestObject<Function>({}, 32);
        addTestObject<Function>({}, 33);
        addTestObject<Function>({}, 5);
    });
    rebuild();
    EXPECT_EQ(UsageTracker::countFreeFunctionIds(), 30u);
    edit([] { EXPECT_EQ(UsageTracker::allocateFunctionId(), 34u); });
}

TEST_F(ActivationTest, CompositionsAndAdjustmentsAreNumberedWithinTheirParent)
{
    edit([] {
        addTestObject<Composition>(
            [](Composition& c) {
                c.setUserId(UserObjectId(2, QString()));
                c.setControllerId(4);
                c.insertTarget(0, ContentTarget());
                c.insertTarget(3, ContentTarget());
            },
            1);
        addTestObject<Composition>(
            [](Composition& c) {
                c.setUserId(UserObjectId(0, QString()));
                c.setControllerId(4);
            },
            2);
        addTestObject<Adjustment>(
            [](Adjustment& a) {
                a.userId = UserObjectId(6, QString());
                a.ownerId = 9;
            },
            1);
    });
    rebuild();
    EXPECT_FALSE(UsageTracker::isIdFree(36, 2, 4));
    EXPECT_EQ(committed<CompositionUsage>()->numberPools.at(4).usedCount(), 2u);
    EXPECT_EQ(UsageTracker::getCompositionsOfParent(4), (std::set<std::uint32_t>{1, 2}));
    EXPECT_FALSE(UsageTracker::isIdFree(43, 6, 9));
    EXPECT_EQ(committed<AdjustmentUsage>()->childrenByParent.at(9), (std::set<std::uint32_t>{1}));
    // Content target 0 counts 25; target 3 counts 35, 25 and 26.
    EXPECT_EQ(committedUsedCount(25), 2);
    EXPECT_EQ(committedUsedCount(26), 1);
    EXPECT_EQ(committedUsedCount(35), 1);
}

TEST_F(ActivationTest, StaticScenesPowerSuppliesAndObjectCounts)
{
    edit([] {
        addTestObject<StaticScene>(
            [](StaticScene& s) {
                s.setUserObjectId(UserObjectId(4, QString()));
                s.setSecondNumber(2);
            },
            1);
        addTestObject<StaticScene>([](StaticScene& s) { s.setSecondNumber(2); }, 3);
        addTestObject<KinetPowerSupply>(
            [](KinetPowerSupply& k) {
                k.setNumber(5);
                k.setIpAddress(0x0A000001);
            },
            1);
        addTestObject<KinetPowerSupply>(
            [](KinetPowerSupply& k) {
                k.setNumber(5);
                k.setIpAddress(0x0A000001);
            },
            2);
        addTestObject<KinetPowerSupply>([](KinetPowerSupply& k) { k.setNumber(0); }, 3);
        addTestObject<CustomPreset>();
        addTestObject<IntegrationBinding>();
        addTestObject<IntegrationBinding>();
        addTestObject<DmxRecording>(
            [](DmxRecording& r) { r.setIdentifier(QUuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)); }, 4);
    });
    rebuild();
    EXPECT_FALSE(UsageTracker::isIdFree(6, 4));
    EXPECT_EQ(UsageTracker::getReferences(54, 2, 6), (std::set<std::uint32_t>{1, 3}));
    EXPECT_EQ(committedUsedCount(6), 2);
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByNumber(5), 1u);
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByNumber(0), Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(0x0A000001), 1u);
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyAddressUsed(0));
    EXPECT_EQ(committed<KinetPowerSupplyUsage>()->userNumbers.usedCount(), 3u);
    EXPECT_EQ(committedUsedCount(20), 1);
    EXPECT_EQ(committedUsedCount(46), 2);
    EXPECT_EQ(UsageTracker::findDmxRecording(QUuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)), 4u);
}

TEST_F(ActivationTest, TagSetsRegisterTheirTagsFromAFreshRecord)
{
    edit([] {
        addTestObject<Tag>([](Tag& t) { t.setUserObjectId(UserObjectId(1, QString())); }, 3);
        addTestObject<Tag>([](Tag& t) { t.setUserObjectId(UserObjectId(2, QString())); }, 4);
        addTestObject<TagSet>(
            [](TagSet& s) {
                s.setUserObjectId(UserObjectId(1, QString()));
                s.setTagIds({3, 4, 77});
            },
            2);
    });
    rebuild();
    EXPECT_EQ(UsageTracker::getTagSetForTag(3), 2u);
    EXPECT_EQ(UsageTracker::getTagSetForTag(4), 2u);
    EXPECT_EQ(UsageTracker::getTagSetForTag(77), Archive::INVALID_OBJECT);
    EXPECT_FALSE(UsageTracker::isIdFree(47, 2, 2));
    EXPECT_FALSE(UsageTracker::isIdFree(46, 1));
}

// Numbers from files beyond their pools (a station numbered 250 in a pool of 201) are ignored:
// the pool keeps its size, its bits and its count.
TEST_F(ActivationTest, NumbersBeyondTheirPoolAreIgnored)
{
    edit([] {
        addTestObject<PhysicalStation>(
            [](PhysicalStation& s) { s.setUserObjectId(UserObjectId(250, QString())); });
        addTestObject<PhysicalStation>(
            [](PhysicalStation& s) { s.setUserObjectId(UserObjectId(7, QString())); });
        addTestObject<Space>([](Space& s) { s.setUserId(UserObjectId(100000, QString())); });
    });
    rebuild();
    const FreeUserNumbers& stations = committed<StationUsage>()->userNumbers;
    EXPECT_EQ(stations.size(), stationNumberPoolSize);
    EXPECT_EQ(stations.usedCount(), 2u);
    EXPECT_FALSE(stations.isFree(7));
    const FreeUserNumbers& spaces = committed<SpaceUsage>()->userNumbers;
    EXPECT_EQ(spaces.size(), usageNumberPoolSize);
    EXPECT_EQ(spaces.usedCount(), 1u);
}

TEST_F(ActivationTest, AFailedActivationLeavesNoRecordAfterTheRollback)
{
    edit([] { addTestObject<Controller>([](Controller& c) { c.setKind(1); }); });
    EXPECT_THROW(
        {
            Archive::EditTransaction transaction(dbId);
            UsageTracker::activateProject();
            EXPECT_TRUE(bool(Archive::findCurrentObject(usageRecordArrayId, 10, dbId)));
            throw std::runtime_error("later activation step failed");
        },
        std::runtime_error);
    for (Archive::ObjectId id = 0; id < 39; ++id)
        EXPECT_FALSE(bool(Archive::findObject(usageRecordArrayId, id, dbId))) << id;
}

// A project database without the array of the last step: that step's walk fails after every
// earlier step has written its records, and the rollback leaves none of them.
TEST(ActivationFailureTest, AStepThatThrowsLeavesNoRecordAfterTheRollback)
{
    std::vector<Archive::ArrayDefinition> kinds;
    for (const Archive::ArrayDefinition& kind : projectKindTable())
        if (kind.arrayId != 55)
            kinds.push_back(kind);
    const int dbId =
        Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX), kinds.data());
    Archive::Database::setDefaultId(dbId);
    {
        Archive::EditTransaction transaction(dbId);
        addTestObject<Controller>([](Controller& c) { c.setKind(1); });
        transaction.commit();
    }
    bool walkedTheEarlierSteps = false;
    try {
        Archive::EditTransaction transaction(dbId);
        try {
            UsageTracker::activateProject();
        } catch (const Archive::archive_exception&) {
            const Archive::ConstObjectPtr<ControllerUsage> controllers(
                Archive::findCurrentObject(usageRecordArrayId, ControllerUsage::recordId, dbId));
            walkedTheEarlierSteps = controllers && controllers->controllerNumbers.size() == 1;
            throw;
        }
        ADD_FAILURE() << "the walk over the missing array did not throw";
    } catch (const Archive::archive_exception&) {
    }
    EXPECT_TRUE(walkedTheEarlierSteps);
    for (Archive::ObjectId id = 0; id < 39; ++id)
        EXPECT_FALSE(bool(Archive::findObject(usageRecordArrayId, id, dbId))) << id;
    Archive::Database::destroy(dbId);
    Archive::Database::setDefaultId(-1);
}

TEST_F(ActivationTest, ActivationNeedsAnOpenTransaction)
{
    try {
        UsageTracker::activateProject();
        FAIL() << "no exception";
    } catch (const Archive::archive_exception& error) {
        EXPECT_EQ(error.code, 14);
    }
    EXPECT_FALSE(bool(Archive::findObject(usageRecordArrayId, 0, dbId)));
}

} // namespace
