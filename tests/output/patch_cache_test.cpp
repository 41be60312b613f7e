// The patch cache: its container's entries made from project objects, activation, the change
// handling and its announcements, the controller element masks with partner controllers and
// pixel matrices, the queries of the operations, and readers on several threads.
#include "patch_project.h"

#include "build/build_task.h"
#include "model/pixmat_fixture_info.h"

#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <thread>

using PatchTest::ElementSpec;
using PatchTest::PatchProjectTest;

namespace {

using Entry = PatchRecordContainer::Entry;

std::vector<std::uint16_t> addressesOn(const PatchRecordContainer& records, std::uint32_t universe)
{
    std::vector<std::uint16_t> addresses;
    const auto range = records.universeRange(universe);
    for (auto it = range.first; it != range.second; ++it)
        addresses.push_back(it->address);
    return addresses;
}

using IdSet = std::set<Archive::ObjectId>;

} // namespace

class PatchCacheTest : public PatchProjectTest
{
};

TEST_F(PatchCacheTest, FixturePatchPlacesEachElementAtItsOffsetAndSkipsElementsWithoutChannels)
{
    // Element 0: three channels of group 0. Element 1: two of group 0, then four of group 1 of
    // which its channel 3 (group 1) duplicates another.
    const auto model =
        addPatchModel({ElementSpec{{PatchPointData(0, 3)}, {}},
                       ElementSpec{{PatchPointData(0, 2), PatchPointData(1, 4)}, {3}}});
    const auto fixture = addFixture(model);
    struct Case
    {
        std::uint64_t group;
        std::vector<
            std::tuple<std::uint32_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t>>
            expected; // element, address, channels, counted, offset
    };
    const Case cases[] = {
        {0, {{fixture.elements[0], 10, 3, 3, 0}, {fixture.elements[1], 13, 2, 2, 3}}},
        {1, {{fixture.elements[1], 10, 4, 3, 0}}},
        {7, {}},
    };
    for (const Case& c : cases) {
        PatchRecordContainer records;
        records.addFixturePatch(fixture.id, c.group, 5, 10);
        ASSERT_EQ(records.size(), c.expected.size()) << "group " << c.group;
        auto it = records.begin();
        for (const auto& [element, address, channels, counted, offset] : c.expected) {
            EXPECT_EQ(it->fixtureId, fixture.id);
            EXPECT_EQ(it->elementId, element);
            EXPECT_EQ(it->address, address);
            EXPECT_EQ(it->channelCount, channels);
            EXPECT_EQ(it->countedChannels, counted);
            EXPECT_EQ(it->channelOffset, offset);
            EXPECT_TRUE(it->isFixtureEntry());
            ++it;
        }
    }
}

TEST_F(PatchCacheTest, UniverseRecordsAddedTwiceLeaveOneEntryEach)
{
    const auto model = addPlainModel(2, 4);
    const auto fixture = addFixture(model);
    const std::set<PatchRecord> records = {PatchRecord(fixture.elements[0], 0, 0, 4),
                                           PatchRecord(fixture.elements[1], 0, 4, 4)};
    PatchRecordContainer container;
    container.addUniverseRecords(3, records);
    container.addUniverseRecords(3, records);
    EXPECT_EQ(container.size(), 2u);
    EXPECT_EQ(container.countedChannelsOnUniverse(3), 8u);
    EXPECT_EQ(container.begin()->channelOffset, 0);
    EXPECT_EQ(std::next(container.begin())->channelOffset, 4);
}

TEST_F(PatchCacheTest, PixtureKeysAndPixtureEntries)
{
    const auto model = addPlainModel(2, 3);
    const auto container = addPixtureContainer(model, {7});
    EXPECT_EQ(PatchRecordContainer::unpackPixtureKey(0xFFFFFF00u | 3u),
              std::make_pair(PatchRecordContainer::none, 3u));
    EXPECT_EQ(PatchRecordContainer::unpackPixtureKey((5u << 8) | 0xFFu),
              std::make_pair(5u, PatchRecordContainer::none));
    PatchRecordContainer records;
    EXPECT_TRUE(records.addPixturePatch((7u << 8) | container, 0, 4, 20));
    EXPECT_FALSE(records.addPixturePatch((8u << 8) | container, 0, 4, 30)) << "an empty slot";
    EXPECT_FALSE(records.addPixturePatch(0xFFFFFF00u | container, 0, 4, 30));
    ASSERT_EQ(records.size(), 1u);
    const Entry& entry = *records.begin();
    EXPECT_EQ(entry.fixtureId, 7u);
    EXPECT_EQ(entry.pixtureContainerId, container);
    EXPECT_EQ(entry.channelCount, 6);
    EXPECT_EQ(entry.countedChannels, 6);
    const auto range = records.pixtureRange((7u << 8) | container);
    EXPECT_EQ(std::distance(range.first, range.second), 1);
}

TEST_F(PatchCacheTest, RemovingARecordKeepsAnotherRecordThatStartsAtTheSameAddress)
{
    const auto model = addPlainModel(2, 4);
    const auto fixture = addFixture(model);
    const PatchRecord first(fixture.elements[0], 0, 5, 4);
    const PatchRecord second(fixture.elements[1], 0, 5, 4);
    PatchRecordContainer records;
    records.addUniverseRecords(2, {first, second});
    records.removeAt(2, std::set<PatchRecord>{first});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.begin()->elementId, fixture.elements[1]);
}

TEST_F(PatchCacheTest, ActivationIndexesThePatchWithoutAnnouncingIt)
{
    addController(7, 0);
    const auto model = addPlainModel(2, 3);
    const auto fixture = addFixture(model);
    const auto u0 = addUniverse(0, dmx(0), {PatchRecord(fixture.elements[0], 0, 0, 3)});
    const auto u1 = addUniverse(
        0, dmx(1),
        {PatchRecord(fixture.elements[0], 0, 9, 3), PatchRecord(fixture.elements[1], 0, 3, 3)});
    QSignalSpy spy(&cache(), &PatchCache::patchChanged);
    activate();
    cache().flushChanges();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(cache().records().size(), 3u);
    EXPECT_EQ(addressesOn(cache().records(), u1), (std::vector<std::uint16_t>{3, 9}));
    EXPECT_TRUE(cache().isDirty(0));
    EXPECT_TRUE(cache().hasRecords(fixture.id));
    EXPECT_FALSE(cache().hasRecords(fixture.id + 1));
    boost::dynamic_bitset<> fixtures(2000);
    EXPECT_FALSE(cache().hasRecordsForAny(fixtures));
    fixtures.set(fixture.id);
    EXPECT_TRUE(cache().hasRecordsForAny(fixtures));
    EXPECT_EQ(cache().recordsOfFixture(fixture.id).size(), 3u);
    EXPECT_EQ(cache().recordsOfUniverse(u0).size(), 1u);
    EXPECT_EQ(cache().recordsFiledUnder(0).size(), 3u);
}

TEST_F(PatchCacheTest, CountRecordsFiltersByPatchGroupAndController)
{
    addController(7, 0);
    addController(7, 1);
    const auto model =
        addPatchModel({ElementSpec{{PatchPointData(0, 2), PatchPointData(1, 2)}, {}}});
    const auto fixture = addFixture(model);
    const std::uint32_t element = fixture.elements[0];
    addUniverse(0, dmx(0), {PatchRecord(element, 0, 0, 2), PatchRecord(element, 1, 10, 2)});
    addUniverse(1, dmx(0), {PatchRecord(element, 0, 0, 2)});
    activate();
    struct Case
    {
        std::uint32_t group;
        std::uint32_t controller;
        std::uint32_t expected;
    } const cases[] = {{0xFFFFFFFFu, 0xFFFFFFFFu, 3}, {0, 0xFFFFFFFFu, 2}, {1, 0xFFFFFFFFu, 1},
                       {0xFFFFFFFFu, 0, 2},           {0xFFFFFFFFu, 1, 1}, {1, 1, 0},
                       {0xFFFFFFFFu, 39, 0},          {0xFFFFFFFFu, 45, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(cache().countRecords(element, c.group, c.controller), c.expected)
            << "group " << c.group << " controller " << c.controller;
    EXPECT_EQ(cache().countRecords(element + 100, 0xFFFFFFFFu, 0xFFFFFFFFu), 0u);
}

TEST_F(PatchCacheTest, ReaddressingOneRecordIsAnnouncedOnceAfterTheEdit)
{
    addController(7, 0);
    const auto model = addPlainModel(2, 3);
    const auto fixture = addFixture(model);
    const PatchRecord kept(fixture.elements[0], 0, 0, 3);
    const PatchRecord moved(fixture.elements[1], 0, 3, 3);
    const auto universe = addUniverse(0, dmx(0), {kept, moved});
    activate();
    maskBits(0);
    ASSERT_FALSE(cache().isDirty(0));
    QSignalSpy spy(&cache(), &PatchCache::patchChanged);
    cache().onUniverseArrayChanged(editUniverse(universe, [&](Universe& u) {
        u.removePatchRecord(moved);
        u.addPatchRecord(PatchRecord(fixture.elements[1], 0, 40, 3));
    }));
    EXPECT_EQ(spy.count(), 0) << "nothing is announced during the change";
    EXPECT_EQ(addressesOn(cache().records(), universe), (std::vector<std::uint16_t>{0, 40}));
    EXPECT_TRUE(cache().isDirty(0));
    cache().flushChanges();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<IdSet>(), IdSet{universe});
    EXPECT_EQ(spy.at(0).at(1).value<IdSet>(), IdSet{0});
    cache().flushChanges();
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(PatchCacheTest, MovingAUniverseMarksAndListsBothControllers)
{
    addController(7, 0);
    addController(7, 3);
    const auto model = addPlainModel(1, 3);
    const auto fixture = addFixture(model);
    const auto universe = addUniverse(0, dmx(0), {PatchRecord(fixture.elements[0], 0, 0, 3)});
    activate();
    EXPECT_EQ(maskBits(0), std::vector<std::size_t>{fixture.elements[0]});
    maskBits(3);
    QSignalSpy spy(&cache(), &PatchCache::patchChanged);
    cache().onUniverseArrayChanged(
        editUniverse(universe, [](Universe& u) { u.setControllerId(3); }));
    EXPECT_TRUE(cache().isDirty(0));
    EXPECT_TRUE(cache().isDirty(3));
    cache().flushChanges();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).value<IdSet>(), (IdSet{0, 3}));
    EXPECT_TRUE(maskBits(0).empty());
    EXPECT_EQ(maskBits(3), std::vector<std::size_t>{fixture.elements[0]});
}

TEST_F(PatchCacheTest, CreatedAndRemovedUniversesAreIndexedAndAnnounced)
{
    addController(7, 0);
    const auto model = addPlainModel(1, 3);
    const auto fixture = addFixture(model);
    activate();
    QSignalSpy spy(&cache(), &PatchCache::patchChanged);
    const auto universe = addUniverse(0, dmx(2), {PatchRecord(fixture.elements[0], 0, 7, 3)});
    cache().onUniverseArrayChanged(createdSignal(universe));
    EXPECT_EQ(addressesOn(cache().records(), universe), std::vector<std::uint16_t>{7});
    cache().flushChanges();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<IdSet>(), IdSet{universe});
    EXPECT_EQ(spy.at(0).at(1).value<IdSet>(), IdSet{0});

    // Removed between the signal and the announcement: the announcement still lists it.
    cache().onUniverseArrayChanged(removeUniverse(universe));
    EXPECT_FALSE(cache().records().hasUniverseEntries(universe));
    cache().flushChanges();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).value<IdSet>(), IdSet{universe});
    EXPECT_TRUE(maskBits(0).empty());
}

// Pixture records edited on a universe: the cache then holds exactly the universe's records,
// whether or not the controller has a pixture container.
TEST_F(PatchCacheTest, EditedPixtureRecordsLeaveExactlyTheUniversesRecords)
{
    struct Case
    {
        const char* what;
        bool withContainer;
        std::set<ZrmPatchRecord> before;
        std::set<ZrmPatchRecord> after;
        std::uint32_t countedAfter;
    };
    const std::vector<Case> cases = {
        {"removed, no container", false, {{2, 0, 10, 4}, {3, 0, 20, 6}}, {{3, 0, 20, 6}}, 6},
        {"removed, container", true, {{2, 0, 10, 4}, {3, 0, 20, 6}}, {{3, 0, 20, 6}}, 6},
        {"re-addressed, no container", false, {{2, 0, 10, 4}}, {{2, 0, 30, 4}}, 4},
        {"channel count only, no container", false, {{2, 0, 10, 4}}, {{2, 0, 10, 9}}, 9},
        {"channel count only, container",
         true,
         {{2, 0, 10, 4}, {3, 0, 20, 6}},
         {{2, 0, 10, 9}, {3, 0, 20, 6}},
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto model = addPlainModel(1, 3);
        const auto container = addPixtureContainer(model, {2, 3});
        // A video controller (kind 4) with the container, or a DMX controller (kind 7).
        const Archive::ObjectId controllerId = c.withContainer ? 1 : 2;
        const HardwareType kind = c.withContainer ? 4 : 7;
        if (!Archive::ConstObjectPtr<Controller>::find(controllerId))
            addController(kind, controllerId, [&](Controller& k) {
                if (c.withContainer)
                    k.setVideoPatchId(container);
            });
        const auto universe =
            addUniverse(controllerId, {OutputDriverType::ArtNet, 1}, {}, c.before);
        activate();
        cache().onUniverseArrayChanged(editUniverse(universe, [&](Universe& u) {
            for (const ZrmPatchRecord& record : c.before)
                u.removeZrmPatchRecord(record);
            for (const ZrmPatchRecord& record : c.after)
                u.addZrmPatchRecord(record);
        }));
        std::vector<std::pair<std::uint16_t, std::uint16_t>> held;
        const auto range = cache().records().universeRange(universe);
        for (auto it = range.first; it != range.second; ++it)
            held.emplace_back(it->address, it->channelCount);
        std::vector<std::pair<std::uint16_t, std::uint16_t>> expected;
        for (const ZrmPatchRecord& record : c.after)
            expected.emplace_back(record.address, record.channelCount);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(held, expected);
        EXPECT_EQ(cache().records().countedChannelsOnUniverse(universe), c.countedAfter);
        cache().deactivateProject();
        cache().flushChanges();
        removeUniverse(universe);
    }
}

class PartnerMaskTest : public PatchProjectTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PartnerMaskTest, AKindOneControllerOutputsItsPartnersFirstDmxUniverse)
{
    const bool partnerKeepsOutput = GetParam();
    addController(1, 1, [](Controller& c) { c.setLinkedControllerId(2); });
    addController(3, 2, [&](Controller& c) { c.setPanelFlagC(partnerKeepsOutput); });
    const auto model = addPlainModel(2, 3);
    const auto fixture = addFixture(model);
    const auto first = addUniverse(2, dmx(0), {PatchRecord(fixture.elements[0], 0, 0, 3)});
    addUniverse(2, dmx(1), {PatchRecord(fixture.elements[1], 0, 0, 3)});
    activate();
    ASSERT_EQ(cache().partnerMap().count(first), 1u);
    EXPECT_EQ(cache().partnerMap().at(first).ownerControllerId, 1u);
    EXPECT_EQ(cache().partnerMap().at(first).partnerControllerId, 2u);
    EXPECT_EQ(cache().partnerMap().at(first).partnerKeepsOutput, partnerKeepsOutput);
    EXPECT_EQ(maskBits(1), std::vector<std::size_t>{fixture.elements[0]});
    if (partnerKeepsOutput)
        EXPECT_EQ(maskBits(2),
                  (std::vector<std::size_t>{fixture.elements[0], fixture.elements[1]}));
    else
        EXPECT_EQ(maskBits(2), std::vector<std::size_t>{fixture.elements[1]});
}

INSTANTIATE_TEST_SUITE_P(PartnerKeepsOutput, PartnerMaskTest, ::testing::Bool());

// A patch edit on the partner's first DMX universe changes what the kind-1 owner outputs too.
TEST_P(PartnerMaskTest, APatchEditOnThePartnersUniverseReachesTheOwnersMask)
{
    const bool partnerKeepsOutput = GetParam();
    addController(1, 1, [](Controller& c) { c.setLinkedControllerId(2); });
    addController(3, 2, [&](Controller& c) { c.setPanelFlagC(partnerKeepsOutput); });
    const auto model = addPlainModel(2, 3);
    const auto fixture = addFixture(model);
    const auto first = addUniverse(2, dmx(0), {PatchRecord(fixture.elements[0], 0, 0, 3)});
    activate();
    ASSERT_EQ(maskBits(1), std::vector<std::size_t>{fixture.elements[0]});
    maskBits(2);
    QSignalSpy spy(&cache(), &PatchCache::patchChanged);
    cache().onUniverseArrayChanged(editUniverse(
        first, [&](Universe& u) { u.addPatchRecord(PatchRecord(fixture.elements[1], 0, 3, 3)); }));
    EXPECT_TRUE(cache().isDirty(1));
    EXPECT_EQ(maskBits(1), (std::vector<std::size_t>{fixture.elements[0], fixture.elements[1]}));
    cache().flushChanges();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).value<IdSet>(), (IdSet{1, 2}));
}

TEST_F(PatchCacheTest, APixelMatrixControllerOutputsTheElementsItsMatrixMaps)
{
    const auto model = addPlainModel(3, 3);
    const auto fixture = addFixture(model);
    const auto matrix = addPixelMatrix(
        QSize(2, 1), {PixmatFixtureInfo(fixture.id, fixture.elements[0], QPoint(0, 0)),
                      PixmatFixtureInfo(fixture.id, fixture.elements[2], QPoint(1, 0))});
    addController(2, 4, [&](Controller& c) { c.setPixelMatrixId(matrix); });
    addUniverse(4, dmx(0), {PatchRecord(fixture.elements[1], 0, 0, 3)});
    activate();
    const PatchCache::ElementMask held = cache().controllerElementMask(4);
    EXPECT_EQ(held.mask->size(), 2000u);
    EXPECT_EQ(maskBits(4), (std::vector<std::size_t>{fixture.elements[0], fixture.elements[1],
                                                     fixture.elements[2]}));
}

TEST_F(PatchCacheTest, OutOfRangeIdsAreSkipped)
{
    addController(7, 0);
    activate();
    // An element id past the element array, a controller id past the controller array.
    const auto universe = addUniverse(0, dmx(0), {PatchRecord(2500, 0, 600, 3)});
    const auto stray = addUniverse(45, dmx(0), {PatchRecord(3, 0, 0, 3)});
    cache().onUniverseArrayChanged(createdSignal(universe));
    cache().onUniverseArrayChanged(createdSignal(stray));
    EXPECT_EQ(cache().records().size(), 2u);
    EXPECT_TRUE(maskBits(0).empty());
    EXPECT_TRUE(maskBits(45).empty());
    EXPECT_EQ(cache().controllerElementMask(45).mask->size(), 2000u);
}

TEST_F(PatchCacheTest, TheBuildSeesTheMasksWhileActiveOnly)
{
    addController(7, 0);
    const auto model = addPlainModel(1, 3);
    const auto fixture = addFixture(model);
    addUniverse(0, dmx(0), {PatchRecord(fixture.elements[0], 0, 0, 3)});
    activate();
    const boost::dynamic_bitset<> elements = BuildTask::controllerElements(0);
    ASSERT_EQ(elements.size(), 2000u);
    EXPECT_TRUE(elements.test(fixture.elements[0]));
    cache().deactivateProject();
    EXPECT_TRUE(BuildTask::controllerElements(0).none());
    EXPECT_EQ(cache().records().size(), 0u);
    EXPECT_TRUE(cache().partnerMap().empty());
}

TEST_F(PatchCacheTest, MasksReadOnSeveralThreadsWhileTheMainThreadEdits)
{
    addController(7, 0);
    const auto model = addPlainModel(2, 3);
    const auto fixture = addFixture(model);
    const PatchRecord kept(fixture.elements[0], 0, 0, 3);
    const PatchRecord toggled(fixture.elements[1], 0, 3, 3);
    const auto universe = addUniverse(0, dmx(0), {kept});
    activate();
    std::atomic<bool> stop{false};
    std::atomic<int> inconsistent{0};
    std::atomic<int> reads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            for (int i = 0; i < 200000 && !stop.load(); ++i) {
                const PatchCache::ElementMask held = cache().controllerElementMask(0);
                const std::size_t count = held.mask->count();
                if (!held.mask->test(fixture.elements[0]) || count < 1 || count > 2)
                    ++inconsistent;
                ++reads;
            }
        });
    // The edits start once the readers read; the wait is bounded.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (reads.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    for (int edit = 0; edit < 200; ++edit) {
        cache().onUniverseArrayChanged(editUniverse(universe, [&](Universe& u) {
            if (u.patchRecords().count(toggled) != 0)
                u.removePatchRecord(toggled);
            else
                u.addPatchRecord(toggled);
        }));
        cache().flushChanges();
    }
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(inconsistent.load(), 0);
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(maskBits(0), std::vector<std::size_t>{fixture.elements[0]});
}
