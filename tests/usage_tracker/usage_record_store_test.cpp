// The usage record store: get-or-create in its fixed order, the getters per class, clones and
// new records, and the shared empty answers.
#include "usage_tracker_fixture.h"

#include "archive/change_observer.h"
#include "archive/database_open_options.h"
#include "archive/object_access.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace {

using UsageTest::TrackerDatabaseTest;

// Records the ids allocated in array 37.
class AllocationRecorder : public Archive::ChangeObserver
{
public:
    void commitStarting(std::uint32_t) override {}
    void commitSucceeded() override {}
    void commitFailed() override {}
    void idAllocated(Archive::ArrayId arrayId, Archive::ObjectId id) override
    {
        if (arrayId == usageRecordArrayId)
            ids.push_back(id);
    }
    void idReleased(Archive::ArrayId, Archive::ObjectId) override {}
    void objectReplaced(Archive::ArrayId, const ObjectSlot&) override {}
    void objectAdded(Archive::ArrayId, const ObjectSlot&) override {}
    void objectRemoved(Archive::ArrayId, Archive::ObjectId, std::uint32_t) override {}

    std::vector<Archive::ObjectId> ids;
};

class RecordStoreTest : public TrackerDatabaseTest
{
protected:
    RecordStoreTest() { activateInSetUp = false; }
};

TEST_F(RecordStoreTest, CreatesEveryRecordInItsOrder)
{
    AllocationRecorder recorder;
    Archive::Database::setChangeObserver(&recorder, dbId);
    activate();
    Archive::Database::setChangeObserver(nullptr, dbId);
    EXPECT_EQ(recorder.ids,
              (std::vector<Archive::ObjectId>{26, 0,  1,  2,  36, 3,  4,  5,  6,  38, 7,  8,
                                              9,  10, 11, 14, 12, 13, 15, 16, 17, 18, 28, 35,
                                              19, 31, 29, 20, 32, 30, 21, 22, 23, 24, 25}));
    EXPECT_EQ(Archive::objectCount(usageRecordArrayId, dbId), 35u);
    for (Archive::ObjectId id : {27u, 33u, 34u, 37u})
        EXPECT_FALSE(Archive::findObject(usageRecordArrayId, id, dbId)) << id;
}

TEST_F(RecordStoreTest, WithoutTransactionThrows14AndAddsNothing)
{
    try {
        UsageTracker::ensureUsageRecords();
        FAIL() << "no exception";
    } catch (const Archive::archive_exception& error) {
        EXPECT_EQ(error.code, 14);
        EXPECT_EQ(Archive::errorText(error.code), QStringLiteral("Edit transaction not started"));
    }
    EXPECT_EQ(Archive::objectCount(usageRecordArrayId, dbId), 0u);
}

TEST_F(RecordStoreTest, CommittedRecordsStayUnchanged)
{
    activate();
    edit([] { UsageTracker::claimNextId(5); });
    const auto before = committed<GroupUsage>();
    activate();
    const auto after = committed<GroupUsage>();
    EXPECT_EQ(after.get(), before.get());
    EXPECT_FALSE(after->userNumbers.isFree(1));
    EXPECT_EQ(Archive::objectCount(usageRecordArrayId, dbId), 35u);
}

TEST_F(RecordStoreTest, SaveAndReopenStoreNone)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString folder = temp.path() + "/archive.quib";
    Archive::DatabaseOpenOptions create;
    create.path = folder;
    create.version = projectArchiveVersion;
    create.openExisting = false;
    Archive::Database::open(create, dbId);
    activate();
    Archive::Database::save(dbId, Archive::Database::SaveForce);
    EXPECT_FALSE(QDir(folder).exists("usage_tracker.quib"));

    const int reopened = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                                   projectKindTable().data());
    Archive::DatabaseOpenOptions open;
    open.path = folder;
    open.version = projectArchiveVersion;
    Archive::Database::open(open, reopened);
    EXPECT_EQ(Archive::objectCount(usageRecordArrayId, reopened), 0u);
    Archive::Database::destroy(reopened);
}

struct GetterRow
{
    Archive::ObjectId recordId;
    const char* name;
    bool current;
    bool committed;
};

template <class... T> std::vector<GetterRow> rowsOf()
{
    return {
        GetterRow{T::recordId, typeid(T).name(), T::hasCurrentGetter, T::hasCommittedGetter}...};
}

const std::vector<GetterRow> expectedGetters{
    {0, "CompositionUsage", true, false},
    {1, "ControllerUsage", true, true},
    {2, "DaliInterfaceUsage", true, false},
    {3, "FixtureUsage", true, true},
    {4, "FixtureInstanceUsage", true, false},
    {5, "PixtureUsage", true, true},
    {6, "FixtureModelUsage", true, false},
    {7, "FontUsage", false, false},
    {8, "FunctionUsage", true, false},
    {9, "GroupUsage", true, true},
    {10, "GuiFeatureUsage", true, false},
    {11, "InterfaceControlUsage", true, false},
    {12, "IoMInstanceUsage", true, false},
    {13, "IoModuleUsage", true, false},
    {14, "KinetPowerSupplyUsage", true, false},
    {15, "LayoutUsage", false, true},
    {16, "MediaClipUsage", false, false},
    {17, "ObjectFolderUsage", true, false},
    {18, "PixelMatrixUsage", false, true},
    {19, "RemoteDeviceUsage", true, true},
    {20, "StaticSceneUsage", true, false},
    {21, "TextSlotUsage", true, false},
    {22, "TimelineUsage", true, false},
    {23, "TriggerUsage", true, false},
    {24, "TriggerScriptUsage", true, false},
    {25, "UniverseUsage", true, true},
    {26, "AdjustmentUsage", true, false},
    {28, "PixtureGroupUsage", true, false},
    {29, "SpaceUsage", true, true},
    {30, "TagUsage", true, true},
    {31, "SceneUsage", true, true},
    {32, "StationUsage", true, true},
    {35, "PlaybackGroupUsage", true, true},
    {36, "DmxRecordingUsage", true, true},
    {38, "FixtureSamplerUsage", true, false},
};

TEST(UsageRecordGetters, ExactlyThePartsList)
{
    const std::vector<GetterRow> rows =
        rowsOf<CompositionUsage, ControllerUsage, DaliInterfaceUsage, FixtureUsage,
               FixtureInstanceUsage, PixtureUsage, FixtureModelUsage, FontUsage, FunctionUsage,
               GroupUsage, GuiFeatureUsage, InterfaceControlUsage, IoMInstanceUsage, IoModuleUsage,
               KinetPowerSupplyUsage, LayoutUsage, MediaClipUsage, ObjectFolderUsage,
               PixelMatrixUsage, RemoteDeviceUsage, StaticSceneUsage, TextSlotUsage, TimelineUsage,
               TriggerUsage, TriggerScriptUsage, UniverseUsage, AdjustmentUsage, PixtureGroupUsage,
               SpaceUsage, TagUsage, SceneUsage, StationUsage, PlaybackGroupUsage,
               DmxRecordingUsage, FixtureSamplerUsage>();
    ASSERT_EQ(rows.size(), expectedGetters.size());
    int committedCount = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expectedGetters[i].name);
        EXPECT_EQ(rows[i].recordId, expectedGetters[i].recordId);
        EXPECT_NE(std::string(rows[i].name).find(expectedGetters[i].name), std::string::npos);
        EXPECT_EQ(rows[i].current, expectedGetters[i].current);
        EXPECT_EQ(rows[i].committed, expectedGetters[i].committed);
        committedCount += rows[i].committed ? 1 : 0;
    }
    EXPECT_EQ(committedCount, 14);
}

TEST_F(TrackerDatabaseTest, GetterOfAnotherClassGivesNull)
{
    Archive::EditTransaction transaction(dbId);
    EXPECT_FALSE(editUsageRecord<GroupUsage>(TagUsage::recordId));
    EXPECT_TRUE(editUsageRecord<TagUsage>(TagUsage::recordId));
    EXPECT_FALSE(currentUsageRecord<GroupUsage>(TagUsage::recordId));
    EXPECT_FALSE(committedUsageRecord<GroupUsage>(TagUsage::recordId));
    EXPECT_FALSE(editUsageRecord<GroupUsage>(37));
    EXPECT_TRUE(currentUsageRecord<GroupUsage>(GroupUsage::recordId));
}

TEST_F(TrackerDatabaseTest, EditsWorkOnAClone)
{
    Archive::EditTransaction transaction(dbId);
    const auto edited = editUsageRecord<FixtureUsage>(FixtureUsage::recordId);
    ASSERT_TRUE(edited);
    edited->userNumbers.markUsed(5, true);
    EXPECT_EQ(editUsageRecord<FixtureUsage>(FixtureUsage::recordId).get(), edited.get());
    EXPECT_EQ(currentUsageRecord<FixtureUsage>(FixtureUsage::recordId).get(), edited.get());
    EXPECT_NE(committedUsageRecord<FixtureUsage>(FixtureUsage::recordId).get(), edited.get());
    EXPECT_TRUE(committed<FixtureUsage>()->userNumbers.isFree(5));
    transaction.commit();
    EXPECT_FALSE(committed<FixtureUsage>()->userNumbers.isFree(5));
}

// Every record class: the base's type code, a clone without id.
template <class T> class UsageRecordClassTest : public ::testing::Test
{
};

using RecordClasses = ::testing::Types<
    CompositionUsage, ControllerUsage, DaliInterfaceUsage, FixtureUsage, FixtureInstanceUsage,
    PixtureUsage, FixtureModelUsage, FontUsage, FunctionUsage, GroupUsage, GuiFeatureUsage,
    InterfaceControlUsage, IoMInstanceUsage, IoModuleUsage, KinetPowerSupplyUsage, LayoutUsage,
    MediaClipUsage, ObjectFolderUsage, PixelMatrixUsage, RemoteDeviceUsage, StaticSceneUsage,
    TextSlotUsage, TimelineUsage, TriggerUsage, TriggerScriptUsage, UniverseUsage, AdjustmentUsage,
    PixtureGroupUsage, SpaceUsage, TagUsage, SceneUsage, StationUsage, PlaybackGroupUsage,
    DmxRecordingUsage, FixtureSamplerUsage>;
TYPED_TEST_SUITE(UsageRecordClassTest, RecordClasses);

TYPED_TEST(UsageRecordClassTest, CloneHasNoIdAndTheBaseTypeCode)
{
    TypeParam record;
    EXPECT_EQ(record.id, Archive::INVALID_OBJECT);
    record.id = TypeParam::recordId;
    EXPECT_EQ(record.typeCode(), 52);
    std::unique_ptr<TypeParam> clone(record.clone());
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    const TypeParam copy(record);
    EXPECT_EQ(copy.id, Archive::INVALID_OBJECT);
}

void expectFreshPool(const FreeUserNumbers& pool, std::uint32_t size)
{
    EXPECT_EQ(pool, FreeUserNumbers(size));
    EXPECT_EQ(pool.usedCount(), 1u);
    EXPECT_FALSE(pool.isFree(0));
    EXPECT_TRUE(pool.isFree(size - 1));
}

TEST(UsageRecords, NewRecords)
{
    expectFreshPool(FixtureUsage().userNumbers, 100000);
    expectFreshPool(GroupUsage().userNumbers, 100000);
    expectFreshPool(StaticSceneUsage().userNumbers, 100000);
    expectFreshPool(TimelineUsage().userNumbers, 100000);
    expectFreshPool(TriggerUsage().userNumbers, 100000);
    expectFreshPool(ControllerUsage().userNumbers, 100000);
    expectFreshPool(KinetPowerSupplyUsage().userNumbers, 100000);
    expectFreshPool(SpaceUsage().userNumbers, 100000);
    expectFreshPool(TagUsage().tagSetNumbers, 100000);
    expectFreshPool(SceneUsage().userNumbers, 100000);
    expectFreshPool(StationUsage().userNumbers, 201);
    expectFreshPool(PlaybackGroupUsage().userNumbers, 100000);
    EXPECT_TRUE(FixtureUsage().numberOwners.empty());
    EXPECT_TRUE(CompositionUsage().numberPools.empty());
    EXPECT_TRUE(TagUsage().tagNumbers.empty());
    EXPECT_TRUE(GroupUsage().references.empty());
    EXPECT_TRUE(GuiFeatureUsage().usedCounts.empty());
    EXPECT_TRUE(GuiFeatureUsage().availableCounts.empty());
    EXPECT_EQ(DaliInterfaceUsage().nextDaliInterfaceNumber, 1u);
    EXPECT_EQ(FontUsage().nextFontNumber, 1u);
    EXPECT_EQ(InterfaceControlUsage().nextInterfaceConfigurationNumber, 1u);
    EXPECT_EQ(InterfaceControlUsage().nextInterfaceFontNumber, 1u);
    EXPECT_EQ(LayoutUsage().nextLayoutNumber, 1u);
    EXPECT_EQ(MediaClipUsage().nextNumber, 1u);
    EXPECT_EQ(PixelMatrixUsage().nextNumber, 1u);
    EXPECT_EQ(TriggerScriptUsage().nextNumber, 1u);
}

TEST(UsageRecords, ClonesAreDeep)
{
    TagUsage tags;
    tags.id = TagUsage::recordId;
    tags.tagSetNumbers.markUsed(4, true);
    tags.tagNumbers.emplace(7, FreeUserNumbers(100000));
    tags.tagNumbers.at(7).markUsed(2, true);
    std::unique_ptr<TagUsage> tagClone(tags.clone());
    EXPECT_EQ(tagClone->tagSetNumbers, tags.tagSetNumbers);
    EXPECT_EQ(tagClone->tagNumbers, tags.tagNumbers);
    tagClone->tagNumbers.at(7).markUsed(3, true);
    tagClone->tagSetNumbers.markFree(4);
    EXPECT_TRUE(tags.tagNumbers.at(7).isFree(3));
    EXPECT_FALSE(tags.tagSetNumbers.isFree(4));

    SceneUsage scenes;
    scenes.numberOwners.insert(10, 1);
    scenes.userNumbers.markUsed(1, true);
    std::unique_ptr<SceneUsage> sceneClone(scenes.clone());
    EXPECT_EQ(sceneClone->numberOwners, scenes.numberOwners);
    sceneClone->numberOwners.insert(11, 2);
    EXPECT_EQ(scenes.numberOwners.size(), 1u);

    GroupUsage groups;
    addReferenceEntry(groups.references, ReferenceKey{4, 5}, 9);
    std::unique_ptr<GroupUsage> groupClone(groups.clone());
    EXPECT_EQ(groupClone->references, groups.references);
    addReferenceEntry(groupClone->references, ReferenceKey{4, 5}, 10);
    EXPECT_EQ(groups.references.at(ReferenceKey{4, 5}), (std::set<std::uint32_t>{9}));

    GuiFeatureUsage features;
    features.usedCounts[5] = 2;
    features.availableCounts[51] = 1;
    std::unique_ptr<GuiFeatureUsage> featureClone(features.clone());
    EXPECT_EQ(featureClone->usedCounts, features.usedCounts);
    EXPECT_EQ(featureClone->availableCounts, features.availableCounts);
    featureClone->usedCounts.clear();
    EXPECT_EQ(features.usedCounts.size(), 1u);

    InterfaceControlUsage controls;
    controls.nextInterfaceConfigurationNumber = 4;
    controls.nextInterfaceFontNumber = 6;
    controls.pageNumbers.emplace(1, FreeUserNumbers(100000));
    std::unique_ptr<InterfaceControlUsage> controlClone(controls.clone());
    EXPECT_EQ(controlClone->nextInterfaceConfigurationNumber, 4u);
    EXPECT_EQ(controlClone->nextInterfaceFontNumber, 6u);
    EXPECT_EQ(controlClone->pageNumbers, controls.pageNumbers);
}

TEST_F(TrackerDatabaseTest, SharedEmptyAnswers)
{
    const std::set<std::uint32_t>& first = UsageTracker::getReferences(5, 1, 5);
    const std::set<std::uint32_t>& second = UsageTracker::getReferences(34, 8, 2);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first, &UsageTracker::emptyIdSet());
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(&UsageTracker::emptyBitvector(), &UsageTracker::emptyBitvector());
    EXPECT_EQ(UsageTracker::emptyBitvector().size(), 0u);
}

TEST_F(TrackerDatabaseTest, QueriesCreateNoEntry)
{
    EXPECT_FALSE(UsageTracker::isIdFree(47, 1, 3));
    EXPECT_EQ(UsageTracker::peekNextFreeId(36, 4), 0u);
    EXPECT_EQ(UsageTracker::nextFreeId(24, 1, true, 2), 0);
    EXPECT_TRUE(UsageTracker::getReferences(5, 4, 18).empty());
    EXPECT_FALSE(UsageTracker::isReferenced(5, 4));
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(5));
    EXPECT_EQ(UsageTracker::nextObjectByNumber(2, 7), Archive::INVALID_OBJECT);
    EXPECT_TRUE(committed<TagUsage>()->tagNumbers.empty());
    EXPECT_TRUE(committed<CompositionUsage>()->numberPools.empty());
    EXPECT_TRUE(committed<InterfaceControlUsage>()->pageNumbers.empty());
    EXPECT_TRUE(committed<GroupUsage>()->references.empty());
    EXPECT_TRUE(committed<GuiFeatureUsage>()->usedCounts.empty());
}

} // namespace
