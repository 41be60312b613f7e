#include "operations/timeline_rebuild_collection.h"

#include "operations_project.h"

#include "model/pixel_matrix.h"
#include "model/programming/timeline_el_type.h"

#include <tuple>

namespace {

using namespace OperationsTest;
using Codes = std::set<std::uint32_t>;

constexpr std::int32_t plainType = 3;
constexpr std::int32_t recordingType = RecordingPresetType;

class TimelineRebuildCollectionTest : public ProjectTest
{
protected:
    TimelineBuilder::OperationsMap collect(const FixOrGroupKey& key, bool allRows)
    {
        TimelineBuilder::OperationsMap ops;
        edit([&] { PendaxOperations::collectTimelineOperations(key, ops, allRows); });
        return ops;
    }
};

TEST(RowKeyOfKind, PutsTheIdHighByteFirst)
{
    const FixOrGroupKey key = PendaxOperations::rowKeyOfKind(22, 0x1234);
    EXPECT_EQ(key.value(), 0x341216u);
    EXPECT_EQ(key.kind(), 22);
    EXPECT_EQ(key.id(), 0x1234u);
    EXPECT_EQ(PendaxOperations::rowKeyOfKind(3, 7), FixOrGroupKey::group(7));
}

// {key kind, element type, all rows, expected time tag (0: no times)}.
using KindCase = std::tuple<std::uint8_t, std::int32_t, bool, std::uint32_t>;

class CollectByKindTest : public TimelineRebuildCollectionTest,
                          public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(CollectByKindTest, AddsTheTimesTheKindCalls)
{
    const auto [kind, type, allRows, tag] = GetParam();
    const FixOrGroupKey key = keyOf(kind, 9);
    const Archive::ObjectId timeline = addTimeline();
    const Archive::ObjectId frameArray = type == recordingType ? addFrameArray() : 0xFFFFFFFFu;
    const std::uint32_t index =
        addElement(timeline, elementOn(type, {key}), 1000, 3000, frameArray);

    const auto ops = collect(key, allRows);
    ASSERT_EQ(ops.size(), 1u);
    ASSERT_EQ(ops.count(timeline), 1u);
    Codes expected;
    if (tag != 0)
        expected = {timeCode(tag, 1000), timeCode(tag, 3000)};
    if (type == recordingType)
        expected.insert(frameArrayCode(frameArray, index));
    EXPECT_EQ(codesOf(ops.at(timeline)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CollectByKindTest,
    ::testing::Values(
        // Rows rebuilt per all-rows, except recordings, which stay first-class.
        KindCase{3, plainType, false, 2}, KindCase{3, plainType, true, 5},
        KindCase{3, recordingType, true, 2}, KindCase{4, plainType, true, 5},
        KindCase{6, plainType, false, 2}, KindCase{6, plainType, true, 5},
        KindCase{7, plainType, true, 5}, KindCase{8, plainType, true, 5},
        KindCase{20, plainType, false, 2}, KindCase{20, plainType, true, 5},
        KindCase{22, plainType, true, 5}, KindCase{22, recordingType, false, 2},
        // Fixtures and elements: only with all rows or for recordings.
        KindCase{1, plainType, false, 0}, KindCase{1, plainType, true, 5},
        KindCase{1, recordingType, false, 2}, KindCase{1, recordingType, true, 2},
        KindCase{2, plainType, false, 0}, KindCase{2, plainType, true, 5},
        KindCase{2, recordingType, false, 2},
        // Other kinds add no times, but their frame arrays still count.
        KindCase{9, plainType, true, 0}, KindCase{19, recordingType, true, 0}));

TEST_F(TimelineRebuildCollectionTest, KeyWithoutElementsAddsNothing)
{
    addTimeline();
    EXPECT_TRUE(collect(FixOrGroupKey::group(4), true).empty());
}

TEST_F(TimelineRebuildCollectionTest, MissingTimelineGetsNoEntry)
{
    const FixOrGroupKey key = FixOrGroupKey::group(4);
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline, elementOn(plainType, {key}), 0, 500);
    edit([&] { recordTargetUse(key, 42, 0); });
    const auto ops = collect(key, false);
    EXPECT_EQ(ops.count(42), 0u);
    EXPECT_EQ(codesOf(ops.at(timeline)), (Codes{timeCode(2, 0), timeCode(2, 500)}));
}

TEST_F(TimelineRebuildCollectionTest, TimelineMetGetsAnEntryEvenWhenEmpty)
{
    const FixOrGroupKey key = FixOrGroupKey::fixture(3);
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline, elementOn(plainType, {key}), 0, 500);
    const auto ops = collect(key, false);
    ASSERT_EQ(ops.count(timeline), 1u);
    EXPECT_TRUE(ops.at(timeline).empty());
}

TEST_F(TimelineRebuildCollectionTest, CollectingTwiceKeepsOneEntryPerCode)
{
    const FixOrGroupKey key = FixOrGroupKey::group(4);
    const Archive::ObjectId first = addTimeline();
    const Archive::ObjectId second = addTimeline();
    addElement(first, elementOn(plainType, {key}), 100, 900);
    addElement(first, elementOn(plainType, {key, FixOrGroupKey::group(5)}), 900, 2000);
    addElement(second, elementOn(plainType, {key}), 0, 500);
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::collectTimelineOperations(key, ops, true); });
    const auto once = ops;
    edit([&] { PendaxOperations::collectTimelineOperations(key, ops, true); });
    EXPECT_EQ(ops, once);
    EXPECT_EQ(codesOf(ops.at(first)),
              (Codes{timeCode(5, 100), timeCode(5, 900), timeCode(5, 2000)}));
    EXPECT_EQ(codesOf(ops.at(second)), (Codes{timeCode(5, 0), timeCode(5, 500)}));
}

TEST_F(TimelineRebuildCollectionTest, AnyCountedRowKeyCollectsEveryCountedRow)
{
    const Archive::ObjectId first = addTimeline();
    const Archive::ObjectId second = addTimeline();
    addElement(first, elementOn(plainType, {keyOf(5, 3)}), 0, 1000);
    addElement(first, elementOn(plainType, {keyOf(5, 7)}), 2000, 4000);
    addElement(second, elementOn(recordingType, {keyOf(5, 1)}), 500, 700, addFrameArray());
    // An element on another kind of row is not a counted row.
    addElement(second, elementOn(plainType, {FixOrGroupKey::group(1)}), 5000, 6000);

    for (const bool allRows : {false, true}) {
        const std::uint32_t tag = allRows ? 5 : 2;
        const auto ops = collect(keyOf(5, 0xFFFF), allRows);
        ASSERT_EQ(ops.size(), 2u);
        EXPECT_EQ(codesOf(ops.at(first)), (Codes{timeCode(tag, 0), timeCode(tag, 1000),
                                                 timeCode(tag, 2000), timeCode(tag, 4000)}));
        // No frame-array entries through counted rows.
        EXPECT_EQ(codesOf(ops.at(second)), (Codes{timeCode(tag, 500), timeCode(tag, 700)}));
        // The key's own id is not looked at.
        EXPECT_EQ(collect(keyOf(5, 12), allRows), ops);
    }
}

TEST_F(TimelineRebuildCollectionTest, CountedRowsOfMissingTimelinesAreSkipped)
{
    edit([&] { recordTargetUse(keyOf(5, 2), 77, 0); });
    EXPECT_TRUE(collect(keyOf(5, 2), true).empty());
}

TEST_F(TimelineRebuildCollectionTest, FrameArrayGetsANewIdentifier)
{
    const FixOrGroupKey key = FixOrGroupKey::group(8);
    const Archive::ObjectId timeline = addTimeline();
    const Archive::ObjectId frameArray = addFrameArray();
    const QUuid before = Archive::ConstObjectPtr<FrameArray>::find(frameArray)->identifier();
    const std::uint32_t index =
        addElement(timeline, elementOn(recordingType, {key}), 0, 1000, frameArray);
    const auto ops = collect(key, false);
    const QUuid after = Archive::ConstObjectPtr<FrameArray>::find(frameArray)->identifier();
    EXPECT_NE(after, before);
    EXPECT_FALSE(after.isNull());
    EXPECT_TRUE(ops.at(timeline).contains(frameArrayCode(frameArray, index)));
}

TEST_F(TimelineRebuildCollectionTest, MissingFrameArrayStillGetsItsEntry)
{
    const FixOrGroupKey key = FixOrGroupKey::group(8);
    const Archive::ObjectId timeline = addTimeline();
    const std::uint32_t index = addElement(timeline, elementOn(recordingType, {key}), 0, 1000, 321);
    const auto ops = collect(key, false);
    EXPECT_TRUE(ops.at(timeline).contains(frameArrayCode(321, index)));
    EXPECT_EQ(Archive::objectCount(9), 0u);
}

TEST_F(TimelineRebuildCollectionTest, ElementWithoutFrameArrayIdKeepsTheTagClean)
{
    const FixOrGroupKey key = FixOrGroupKey::group(8);
    const Archive::ObjectId timeline = addTimeline();
    const std::uint32_t index = addElement(timeline, elementOn(recordingType, {key}), 0, 1000);
    const auto ops = collect(key, false);
    for (const std::uint32_t code : ops.at(timeline))
        EXPECT_TRUE(code >> 28 == 2 || code >> 28 == 3) << std::hex << code;
    EXPECT_TRUE(ops.at(timeline).contains(frameArrayCode(0xFFF, index)));
}

TEST_F(TimelineRebuildCollectionTest, WithoutUsageRecordsNothingIsCollected)
{
    const FixOrGroupKey key = FixOrGroupKey::group(8);
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline, elementOn(plainType, {key}), 0, 1000);
    edit([] {
        auto usage = Archive::findObject(usageRecordArrayId, TimelineUsage::recordId);
        Archive::removeObject(usageRecordArrayId, usage);
    });
    EXPECT_TRUE(collect(key, true).empty());
    EXPECT_TRUE(collect(keyOf(5, 1), true).empty());
}

// Row keys.

TEST_F(TimelineRebuildCollectionTest, FixtureInNothingYieldsItsOwnKey)
{
    const Archive::ObjectId model = addModel(FixtureModelKey(1, 2, 3), QStringLiteral("Par"));
    const Archive::ObjectId fixture = addFixture(model);
    PendaxOperations::RowKeySet keys;
    edit([&] { PendaxOperations::calculateUsedRowKeys(fixture, Archive::INVALID_OBJECT, keys); });
    EXPECT_EQ(keys, (PendaxOperations::RowKeySet{FixOrGroupKey::fixture(fixture)}));

    keys.clear();
    const std::uint32_t element = elementsOf(fixture)[0];
    edit([&] { PendaxOperations::calculateUsedRowKeys(fixture, element, keys); });
    EXPECT_EQ(keys, (PendaxOperations::RowKeySet{FixOrGroupKey::element(fixture, element)}));
}

TEST_F(TimelineRebuildCollectionTest, DaliFixtureKeyCarriesItsDeviceType)
{
    const Archive::ObjectId model = addModel(FixtureModelKey(1, 2, 3), QStringLiteral("Ballast"));
    const Archive::ObjectId fixture = addFixture(model);
    edit([&] { Archive::editObject<Fixture>(fixture)->setDaliType(6); });
    PendaxOperations::RowKeySet keys;
    edit([&] { PendaxOperations::calculateUsedRowKeys(fixture, Archive::INVALID_OBJECT, keys); });
    EXPECT_EQ(keys, (PendaxOperations::RowKeySet{FixOrGroupKey::daliFixture(fixture, 6)}));
}

TEST_F(TimelineRebuildCollectionTest, DiamondOfGroupsYieldsEachKeyOnce)
{
    const Archive::ObjectId model = addModel(FixtureModelKey(1, 2, 3), QStringLiteral("Bar"), 2);
    const Archive::ObjectId fixture = addFixture(model);
    const std::uint32_t element = elementsOf(fixture)[1];
    const FixOrGroupKey elementKey = FixOrGroupKey::element(fixture, element);
    const Archive::ObjectId direct = addGroup({elementKey});
    const Archive::ObjectId inner = addGroup({FixOrGroupKey::group(direct)});
    const Archive::ObjectId outer =
        addGroup({FixOrGroupKey::group(direct), FixOrGroupKey::group(inner)});
    // A group holding only the whole fixture is not reached from the element.
    addGroup({FixOrGroupKey::fixture(fixture)});
    Archive::ObjectId matrixA = Archive::INVALID_OBJECT;
    Archive::ObjectId matrixB = Archive::INVALID_OBJECT;
    edit([&] {
        auto a = Archive::ObjectPtr<PixelMatrix>::create();
        a->addFixture(PixmatFixtureInfo(fixture, element, QPoint(1, 1)));
        Archive::addObject(8, matrixA, a);
        auto b = Archive::ObjectPtr<PixelMatrix>::create();
        b->addFixture(PixmatFixtureInfo(fixture, element, QPoint(3, 1)));
        Archive::addObject(8, matrixB, b);
        auto other = Archive::ObjectPtr<PixelMatrix>::create();
        other->addFixture(PixmatFixtureInfo(fixture, PixmatFixtureInfo::wholeFixture, QPoint()));
        Archive::ObjectId otherId = Archive::INVALID_OBJECT;
        Archive::addObject(8, otherId, other);
    });
    addInstance(fixture, 4);

    PendaxOperations::RowKeySet keys;
    edit([&] { PendaxOperations::calculateUsedRowKeys(fixture, element, keys); });
    EXPECT_EQ(keys, (PendaxOperations::RowKeySet{
                        elementKey, FixOrGroupKey::group(direct), FixOrGroupKey::group(inner),
                        FixOrGroupKey::group(outer), FixOrGroupKey::pixelMatrix(matrixA),
                        FixOrGroupKey::pixelMatrix(matrixB), keyOf(22, 4)}));
}

TEST_F(TimelineRebuildCollectionTest, KeyAlreadyInTheSetStopsTheWalk)
{
    const Archive::ObjectId model = addModel(FixtureModelKey(1, 2, 3), QStringLiteral("Par"));
    const Archive::ObjectId fixture = addFixture(model);
    addGroup({FixOrGroupKey::fixture(fixture)});
    PendaxOperations::RowKeySet keys{FixOrGroupKey::fixture(fixture)};
    edit([&] { PendaxOperations::calculateUsedRowKeys(fixture, Archive::INVALID_OBJECT, keys); });
    EXPECT_EQ(keys.size(), 1u);
}

TEST_F(TimelineRebuildCollectionTest, GroupCycleEndsTheRowKeyWalk)
{
    const Archive::ObjectId model = addModel(FixtureModelKey(1, 2, 3), QStringLiteral("Par"));
    const Archive::ObjectId fixture = addFixture(model);
    const Archive::ObjectId a = addGroup({FixOrGroupKey::fixture(fixture)});
    const Archive::ObjectId b = addGroup({FixOrGroupKey::group(a)});
    addMember(a, FixOrGroupKey::group(b));
    PendaxOperations::RowKeySet keys;
    edit([&] { PendaxOperations::calculateUsedRowKeys(fixture, Archive::INVALID_OBJECT, keys); });
    EXPECT_EQ(keys,
              (PendaxOperations::RowKeySet{FixOrGroupKey::fixture(fixture), FixOrGroupKey::group(a),
                                           FixOrGroupKey::group(b)}));
}

TEST(AddAlwaysRebuiltRowKeys, InsertsAllFixturesAndTheCountedRowWildcard)
{
    PendaxOperations::RowKeySet keys{FixOrGroupKey::group(1)};
    PendaxOperations::addAlwaysRebuiltRowKeys(keys);
    EXPECT_EQ(keys, (PendaxOperations::RowKeySet{FixOrGroupKey::group(1), keyOf(5, 0xFFFF)}));
}

// Group collectors.

TEST_F(TimelineRebuildCollectionTest, GroupTreeCollectsEveryHolderOnce)
{
    const Archive::ObjectId leaf = addGroup({});
    const Archive::ObjectId middle = addGroup({FixOrGroupKey::group(leaf)});
    const Archive::ObjectId top =
        addGroup({FixOrGroupKey::group(middle), FixOrGroupKey::group(leaf)});
    const Archive::ObjectId unrelated = addGroup({});
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(leaf)}), 0, 100);
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(middle)}), 200, 300);
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(top)}), 400, 500);
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(unrelated)}), 600, 700);

    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::collectGroupTreeOperations(leaf, ops); });
    EXPECT_EQ(codesOf(ops.at(timeline)),
              (Codes{timeCode(2, 0), timeCode(2, 100), timeCode(2, 200), timeCode(2, 300),
                     timeCode(2, 400), timeCode(2, 500)}));

    ops.clear();
    edit([&] { PendaxOperations::collectGroupTreeOperations(top, ops); });
    EXPECT_EQ(codesOf(ops.at(timeline)), (Codes{timeCode(2, 400), timeCode(2, 500)}));
}

TEST_F(TimelineRebuildCollectionTest, GroupTreeEndsOnCycles)
{
    const Archive::ObjectId a = addGroup({});
    const Archive::ObjectId b = addGroup({FixOrGroupKey::group(a)});
    const Archive::ObjectId c = addGroup({FixOrGroupKey::group(b)});
    addMember(a, FixOrGroupKey::group(c));
    addMember(a, FixOrGroupKey::group(a));
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(c)}), 0, 100);
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::collectGroupTreeOperations(a, ops); });
    EXPECT_EQ(codesOf(ops.at(timeline)), (Codes{timeCode(2, 0), timeCode(2, 100)}));
}

TEST_F(TimelineRebuildCollectionTest, GroupOperationsAddAllFixtures)
{
    const Archive::ObjectId group = addGroup({});
    const Archive::ObjectId first = addTimeline();
    const Archive::ObjectId second = addTimeline();
    addElement(first, elementOn(plainType, {FixOrGroupKey::group(group)}), 0, 100);
    addElement(second, elementOn(plainType, {FixOrGroupKey::group(1)}), 300, 400);
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::collectGroupOperations(group, ops); });
    EXPECT_EQ(codesOf(ops.at(first)), (Codes{timeCode(2, 0), timeCode(2, 100)}));
    EXPECT_EQ(codesOf(ops.at(second)), (Codes{timeCode(2, 300), timeCode(2, 400)}));
}

} // namespace
