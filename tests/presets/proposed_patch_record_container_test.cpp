#include "programming/presets/proposed_patch_record_container.h"

#include "model/model_database_fixture.h"

#include "model/fixture_model_key.h"

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace {

using Proposed = ProposedPatch::PatchRecordContainer;

// The channels set in one of the occupancy sets.
std::set<int> channelsIn(const Proposed::Channels& channels)
{
    std::set<int> set;
    for (int c = 0; c < Proposed::universeChannels; ++c)
        if (channels.test(std::size_t(c)))
            set.insert(c);
    return set;
}

const FixtureModelKey modelA(1, 2, 3);
const FixtureModelKey modelB(1, 2, 4);

// Stand-ins for discovered devices: only their addresses are kept.
int deviceA = 0, deviceB = 0, deviceC = 0;

TEST(CommonValueTest, UnsetThenCommonThenMixedForGood)
{
    CommonValue<int> value;
    EXPECT_TRUE(value.isUnset());
    EXPECT_EQ(value.valueOr(-1), -1);
    value.add(5);
    value.add(5);
    EXPECT_TRUE(value.hasValue());
    EXPECT_EQ(value.value(), 5);
    EXPECT_EQ(value, CommonValue<int>(5));
    value.add(6);
    EXPECT_TRUE(value.isMixed());
    value.add(5);
    EXPECT_TRUE(value.isMixed());
    EXPECT_EQ(value.valueOr(-1), -1);
    EXPECT_NE(value, CommonValue<int>());
    EXPECT_NE(CommonValue<int>(5), CommonValue<int>(6));

    // Values that do not compare equal never agree.
    CommonValue<double> unordered;
    unordered.add(std::nan(""));
    EXPECT_TRUE(unordered.hasValue());
    unordered.add(std::nan(""));
    EXPECT_TRUE(unordered.isMixed());
}

TEST(ProposedPatchRecordsTest, ANewContainerIsEmptyAndUnset)
{
    const Proposed records;
    EXPECT_TRUE(records.entries().empty());
    EXPECT_TRUE(records.occupancy().used.none());
    EXPECT_TRUE(records.occupancy().overlap.none());
    EXPECT_EQ(records.occupancy().used.size(), 512u);
    EXPECT_TRUE(records.models().isUnset());
    EXPECT_TRUE(records.channelKinds().isUnset());
    EXPECT_TRUE(records.channelCounts().isUnset());
    EXPECT_TRUE(records.fixtures().isUnset());
    EXPECT_FALSE(records.isUniform());
    EXPECT_FALSE(records.isSingleNewRecord());
    EXPECT_EQ(records.countNewFixtureRecords(), 0);
}

TEST(ProposedPatchRecordsTest, SameAddressAndModelMergeSourcesAndMarkOnce)
{
    Proposed records;
    records.addRecord(0, 3, 7, modelA, &deviceA);
    // The kind is not compared when merging.
    records.addRecord(0, 3, 8, modelA, &deviceB);
    ASSERT_EQ(records.entries().size(), 1u);
    const Proposed::Entry& entry = records.entries()[0];
    EXPECT_EQ(entry.sources, (std::vector<Proposed::Source>{&deviceA, &deviceB}));
    EXPECT_EQ(entry.channelKind, 7u);
    EXPECT_EQ(entry.model, std::int32_t(modelA.value()));
    EXPECT_EQ(entry.fixture, -1);
    EXPECT_EQ(channelsIn(records.occupancy().used), (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(records.occupancy().overlap.none());
    // Both records are summarised, merged or not.
    EXPECT_TRUE(records.channelKinds().isMixed());
    EXPECT_TRUE(records.fixtures().isUnset());
}

TEST(ProposedPatchRecordsTest, RecordsThatDifferStayApartAndMarkOverlaps)
{
    struct Case
    {
        const char* name;
        std::int32_t secondAddress;
        std::int32_t secondCount;
        FixtureModelKey secondModel;
        std::set<int> used;
        std::set<int> overlap;
    };
    const std::vector<Case> cases = {
        {"overlapping", 2, 4, modelA, {0, 1, 2, 3, 4, 5}, {2, 3}},
        {"same address, other count", 0, 2, modelA, {0, 1, 2, 3}, {0, 1}},
        {"same address, other model", 0, 4, modelB, {0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Proposed records;
        records.addRecord(0, 4, 0, modelA, &deviceA);
        records.addRecord(c.secondAddress, c.secondCount, 0, c.secondModel, &deviceB);
        ASSERT_EQ(records.entries().size(), 2u);
        EXPECT_EQ(records.entries()[1].sources, (std::vector<Proposed::Source>{&deviceB}));
        EXPECT_EQ(channelsIn(records.occupancy().used), c.used);
        EXPECT_EQ(channelsIn(records.occupancy().overlap), c.overlap);
    }
}

TEST(ProposedPatchRecordsTest, ChannelsAreMarkedOnlyInsideTheUniverse)
{
    struct Case
    {
        std::int32_t address;
        std::int32_t count;
        std::set<int> used;
    };
    const std::vector<Case> cases = {
        {510, 4, {510, 511}},
        {511, 1, {511}},
        {512, 4, {}},
        {-2, 4, {0, 1}},
        {-10, 4, {}},
        {5, 0, {}},
        {5, -3, {}},
        {INT_MAX, INT_MAX, {}},
        {INT_MIN, INT_MAX, {}},
        {509, INT_MAX, {509, 510, 511}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.address << " + " << c.count);
        Proposed records;
        records.addRecord(c.address, c.count, 0, modelA);
        ASSERT_EQ(records.entries().size(), 1u);
        EXPECT_TRUE(records.entries()[0].sources.empty());
        EXPECT_EQ(channelsIn(records.occupancy().used), c.used);
        EXPECT_TRUE(records.occupancy().overlap.none());
    }
    Proposed whole;
    whole.addRecord(-5, INT_MAX, 0, modelA);
    EXPECT_TRUE(whole.occupancy().used.all());
}

TEST(ProposedPatchRecordsTest, NewRecordCounts)
{
    Proposed records;
    records.addRecord(0, 1, 0, modelA);
    EXPECT_TRUE(records.isSingleNewRecord());
    EXPECT_EQ(records.countNewFixtureRecords(), 1);
    // A merged record is still one record.
    records.addRecord(0, 1, 0, modelA, &deviceA);
    EXPECT_TRUE(records.isSingleNewRecord());
    records.addRecord(1, 1, 0, modelA);
    EXPECT_FALSE(records.isSingleNewRecord());
    EXPECT_EQ(records.countNewFixtureRecords(), 2);
}

TEST(ProposedPatchRecordsTest, CopyWithNewAddresses)
{
    Proposed records;
    records.addRecord(0, 4, 0, modelA, &deviceA);
    records.addRecord(10, 2, 0, modelB, &deviceB);

    for (const auto& wrong : {std::vector<std::uint32_t>{}, std::vector<std::uint32_t>{1, 2, 3}}) {
        const Proposed copy = Proposed::withNewAddresses(records, wrong);
        EXPECT_TRUE(copy.entries().empty());
        EXPECT_TRUE(copy.occupancy().used.none());
    }

    // Records moved onto one address are kept apart and their channels overlap.
    const Proposed copy = Proposed::withNewAddresses(records, {100, 101});
    ASSERT_EQ(copy.entries().size(), 2u);
    EXPECT_EQ(copy.entries()[0].address, 100);
    EXPECT_EQ(copy.entries()[1].address, 101);
    EXPECT_EQ(copy.entries()[1].sources, (std::vector<Proposed::Source>{&deviceB}));
    EXPECT_EQ(copy.entries()[1].model, std::int32_t(modelB.value()));
    EXPECT_EQ(channelsIn(copy.occupancy().used), (std::set<int>{100, 101, 102, 103}));
    EXPECT_EQ(channelsIn(copy.occupancy().overlap), (std::set<int>{101, 102}));
    EXPECT_TRUE(copy.models().isUnset());
    EXPECT_TRUE(copy.channelCounts().isUnset());

    // An address beyond what a record holds marks nothing.
    const Proposed far = Proposed::withNewAddresses(records, {0xFFFFFFFFu, 0x80000000u});
    EXPECT_EQ(far.entries()[0].address, INT_MAX);
    EXPECT_TRUE(far.occupancy().used.none());
}

TEST(ProposedPatchRecordsTest, CollapseMergesAUniformContainerIntoOneRecord)
{
    Proposed records;
    records.addRecord(0, 4, 9, modelA, &deviceA);
    records.addRecord(0, 4, 9, modelA, &deviceB);
    records.addRecord(20, 4, 9, modelA, &deviceC);
    // A record without sources still leaves its place.
    records.addRecord(40, 4, 9, modelA);
    ASSERT_TRUE(records.isUniform());

    const Proposed collapsed = Proposed::collapsedTo(records, 100);
    ASSERT_EQ(collapsed.entries().size(), 1u);
    const Proposed::Entry& entry = collapsed.entries()[0];
    EXPECT_EQ(entry.address, 100);
    EXPECT_EQ(entry.channelCount, 4);
    EXPECT_EQ(entry.channelKind, 9u);
    EXPECT_EQ(entry.fixture, -1);
    EXPECT_EQ(entry.sources, (std::vector<Proposed::Source>{&deviceA, &deviceB, &deviceC}));
    EXPECT_EQ(channelsIn(collapsed.occupancy().used), (std::set<int>{100, 101, 102, 103}));
    EXPECT_TRUE(collapsed.occupancy().overlap.none());
    EXPECT_TRUE(collapsed.isUniform());

    const Proposed sourceless = [] {
        Proposed only;
        only.addRecord(3, 2, 0, modelA);
        return Proposed::collapsedTo(only, 7);
    }();
    ASSERT_EQ(sourceless.entries().size(), 1u);
    EXPECT_EQ(sourceless.entries()[0].address, 7);
    EXPECT_TRUE(sourceless.entries()[0].sources.empty());
}

TEST(ProposedPatchRecordsTest, OnlyUniformContainersCollapse)
{
    const auto twoRecords = [](std::int32_t count, const FixtureModelKey& model,
                               std::uint64_t kind) {
        Proposed records;
        records.addRecord(0, 4, 0, modelA, &deviceA);
        records.addRecord(10, count, kind, model, &deviceB);
        return records;
    };
    const std::vector<Proposed> mixed = {twoRecords(2, modelA, 0), twoRecords(4, modelB, 0),
                                         twoRecords(4, modelA, 1), Proposed()};
    for (const Proposed& records : mixed) {
        EXPECT_FALSE(records.isUniform());
        const Proposed collapsed = Proposed::collapsedTo(records, 0);
        EXPECT_TRUE(collapsed.entries().empty());
        EXPECT_TRUE(collapsed.occupancy().used.none());
        EXPECT_TRUE(collapsed.models().isUnset());
    }
    EXPECT_TRUE(twoRecords(4, modelA, 0).isUniform());
}

// Fixtures of models with one kind of channels, two kinds, and none.
class ProposedFixtureRecordsTest : public ModelTest::ModelDatabaseTest
{
protected:
    // A model whose elements carry the (patch group, channels) points given per element.
    Archive::ObjectId addPatchModel(const FixtureModelKey& key,
                                    const std::vector<std::vector<PatchPointData>>& elements)
    {
        FixtureModel model;
        model.spec().key = key;
        std::vector<FixtureModelElement> definitions;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            FixtureModelElement element;
            element.index = std::uint16_t(i);
            element.patchPoints = elements[i];
            definitions.push_back(element);
        }
        model.setElements(definitions);
        return addModel(model);
    }
};

TEST_F(ProposedFixtureRecordsTest, AFixtureRecordTakesItsModelsSingleKind)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<PatchPointData>> elements;
        std::uint64_t kind;
        std::int32_t channels;
    };
    const std::vector<Case> cases = {
        {"one kind over two elements", {{{3, 4}}, {{3, 2}}}, 3, 6},
        {"two kinds", {{{0, 4}}, {{1, 2}}}, 256, 0},
        {"two kinds, one ungrouped", {{{0, 4}}, {{256, 2}}}, 256, 2},
        {"no channels", {}, 256, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fixtureId = addFixture(addPatchModel(modelB, c.elements));
        Proposed records;
        EXPECT_TRUE(records.addFixture(fixtureId, 20, &deviceA));
        ASSERT_EQ(records.entries().size(), 1u);
        const Proposed::Entry& entry = records.entries()[0];
        EXPECT_EQ(entry.address, 20);
        EXPECT_EQ(entry.channelKind, c.kind);
        EXPECT_EQ(entry.channelCount, c.channels);
        EXPECT_EQ(entry.model, std::int32_t(modelB.value()));
        EXPECT_EQ(entry.fixture, std::int32_t(fixtureId));
        EXPECT_EQ(entry.sources, (std::vector<Proposed::Source>{&deviceA}));
        EXPECT_EQ(records.fixtures(), CommonValue<std::int32_t>(std::int32_t(fixtureId)));
        EXPECT_EQ(records.countNewFixtureRecords(), 0);
        EXPECT_FALSE(records.isSingleNewRecord());
    }
}

TEST_F(ProposedFixtureRecordsTest, TwoFixtureTypesAreMixedAndNotUniform)
{
    const auto model = addPatchModel(modelA, {{{0, 3}}});
    const auto first = addFixture(model);
    const auto second = addFixture(model);
    Proposed records;
    records.addFixture(first, 0, &deviceA);
    records.addRecord(3, 3, 0, modelA, &deviceB);
    EXPECT_TRUE(records.isUniform());
    EXPECT_EQ(records.fixtures().value(), std::int32_t(first));

    // Collapsing keeps the one fixture type.
    const Proposed collapsed = Proposed::collapsedTo(records, 50);
    ASSERT_EQ(collapsed.entries().size(), 1u);
    EXPECT_EQ(collapsed.entries()[0].fixture, std::int32_t(first));
    EXPECT_EQ(collapsed.entries()[0].sources, (std::vector<Proposed::Source>{&deviceA, &deviceB}));

    records.addFixture(second, 6, &deviceC);
    EXPECT_TRUE(records.fixtures().isMixed());
    EXPECT_FALSE(records.isUniform());
    EXPECT_TRUE(Proposed::collapsedTo(records, 50).entries().empty());
}

TEST_F(ProposedFixtureRecordsTest, AMissingFixtureOrModelAddsNothing)
{
    const auto model = addPatchModel(modelA, {{{0, 3}}});
    const auto orphan = addFixture(model);
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(34, Archive::ConstObjectPtr<FixtureModel>::find(model), dbId);
        transaction.commit();
    }
    Proposed records;
    EXPECT_FALSE(records.addFixture(orphan, 0, &deviceA));
    EXPECT_FALSE(records.addFixture(orphan + 1, 0, &deviceA));
    EXPECT_FALSE(records.addFixture(0xFFFFFFFFu, 0, &deviceA));
    EXPECT_TRUE(records.entries().empty());
    EXPECT_TRUE(records.models().isUnset());
    EXPECT_TRUE(records.occupancy().used.none());
}

} // namespace
