#include "operations/patch_operations.h"

#include "operations_project.h"
#include "patch_cache_double.h"

#include "operations/dali_interface_operations.h"
#include "operations/patch_rebuild_collector.h"
#include "operations/patch_usage_delta.h"
#include "operations/pendax_operations.h"
#include "operations/universe_operations.h"
#include "support/recording_user_interface.h"
#include "support/stream_bytes.h"

#include "model/controller.h"
#include "model/universe.h"

#include <QWidget>

namespace {

using namespace OperationsTest;
using PendaxOperations::SavedPriorities;

constexpr std::int32_t patchTestElementType = 3;

class PatchOperationsTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        model = addModel(FixtureModelKey(1, 2, 4), QStringLiteral("Wash"), 2);
        fixture = addFixture(model);
        elements = elementsOf(fixture);
        edit([&] {
            auto controller = Archive::ObjectPtr<Controller>::create();
            Archive::addObject(19, controllerId, controller);
        });
        sacn = addPatchUniverse(UniverseAddress(OutputDriverType::Sacn, 1));
        artNet = addPatchUniverse(UniverseAddress(OutputDriverType::ArtNet, 1));
        PendaxOperations::setUserInterface(&ui);
    }

    void TearDown() override
    {
        PendaxOperations::setUserInterface(nullptr);
        ProjectTest::TearDown();
    }

    std::uint32_t addPatchUniverse(const UniverseAddress& address, std::uint32_t controller = 0)
    {
        std::uint32_t id = 0;
        edit([&] { id = PendaxOperations::createUniverse(std::int32_t(controller), address); });
        return id;
    }

    void setPriorities(std::uint32_t universeId, std::size_t from,
                       std::initializer_list<std::uint8_t> bytes)
    {
        edit([&] {
            auto universe = Archive::editObject<Universe>(universeId);
            std::size_t channel = from;
            for (std::uint8_t byte : bytes)
                universe->setChannelPriority(channel++, byte);
        });
    }

    std::vector<std::uint8_t> priorities(std::uint32_t universeId, std::size_t from,
                                         std::size_t count)
    {
        std::vector<std::uint8_t> bytes;
        const auto universe = Archive::findObject<Universe>(universeId);
        for (std::size_t i = 0; i < count; ++i)
            bytes.push_back(universe->channelPriority(from + i));
        return bytes;
    }

    std::set<PatchRecord> recordsOn(std::uint32_t universeId)
    {
        return Archive::findObject<Universe>(universeId)->patchRecords();
    }

    PatchRecordContainer patchSet(std::initializer_list<PatchRecordContainer::Entry> entries)
    {
        PatchRecordContainer set;
        for (const auto& entry : entries)
            set.insert(entry);
        return set;
    }

    TimelineBuilder::OperationsMap patch(const PatchRecordContainer& set,
                                         const SavedPriorities* saved)
    {
        TimelineBuilder::OperationsMap ops;
        edit([&] { PendaxOperations::patchFixtures(set, saved, ops); });
        return ops;
    }

    TimelineBuilder::OperationsMap unpatch(const PatchRecordContainer& set, SavedPriorities* saved)
    {
        TimelineBuilder::OperationsMap ops;
        edit([&] { PendaxOperations::unpatchFixtures(set, saved, ops); });
        return ops;
    }

    void cachePatchUsage(std::uint32_t controller)
    {
        edit([&] {
            editUsageRecord<ControllerUsage>(ControllerUsage::recordId)
                ->patchUsageCache[controller] = PatchUsageEntry{4, false};
        });
    }

    bool patchUsageStale(std::uint32_t controller)
    {
        const auto record = Archive::ConstObjectPtr<ControllerUsage>(
            Archive::findObject(usageRecordArrayId, ControllerUsage::recordId));
        const auto found = record->patchUsageCache.find(controller);
        return found != record->patchUsageCache.end() && found->second.stale;
    }

    static QByteArray persistedBytesOf(std::uint32_t universeId)
    {
        const auto universe = Archive::findObject<Universe>(universeId);
        return StreamBytes::writeBytes([&](OutStream& out) { universe->streamOut(out); });
    }

    RecordingUserInterface ui;
    Archive::ObjectId model = 0;
    Archive::ObjectId fixture = 0;
    std::vector<std::uint32_t> elements;
    Archive::ObjectId controllerId = Archive::INVALID_OBJECT;
    std::uint32_t sacn = 0;
    std::uint32_t artNet = 0;
};

TEST_F(PatchOperationsTest, UnpatchSavesAndFreesSacnPrioritiesAndPatchRestoresThem)
{
    const PatchRecordContainer set = patchSet({patchEntry(fixture, elements[0], sacn, 10, 3)});
    patch(set, nullptr);
    setPriorities(sacn, 9, {90, 50, 60, 70, 80});
    const QByteArray before = persistedBytesOf(sacn);

    SavedPriorities saved{{1, 2}};
    unpatch(set, &saved);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], (std::vector<std::uint8_t>{50, 60, 70}));
    EXPECT_EQ(priorities(sacn, 9, 5), (std::vector<std::uint8_t>{90, 255, 255, 255, 80}));
    EXPECT_TRUE(recordsOn(sacn).empty());

    patch(set, &saved);
    EXPECT_EQ(priorities(sacn, 9, 5), (std::vector<std::uint8_t>{90, 50, 60, 70, 80}));
    EXPECT_EQ(recordsOn(sacn), (std::set<PatchRecord>{PatchRecord(elements[0], 0, 10, 3)}));
    EXPECT_EQ(persistedBytesOf(sacn), before);
}

TEST_F(PatchOperationsTest, StaleSetsAndMissingTargetsAreTold)
{
    const PatchRecordContainer::Entry onSacn = patchEntry(fixture, elements[0], sacn, 10, 3);
    const PatchRecordContainer set = patchSet({onSacn});
    EXPECT_FALSE(PendaxOperations::arePatchRecordsPresent(set)) << "not patched yet";
    EXPECT_TRUE(PendaxOperations::arePatchTargetsPresent(set));
    patch(set, nullptr);
    EXPECT_TRUE(PendaxOperations::arePatchRecordsPresent(set));
    EXPECT_TRUE(PendaxOperations::arePatchRecordsPresent(PatchRecordContainer()));
    // Another channel count is another record.
    EXPECT_FALSE(PendaxOperations::arePatchRecordsPresent(
        patchSet({patchEntry(fixture, elements[0], sacn, 10, 2)})));
    EXPECT_FALSE(PendaxOperations::arePatchTargetsPresent(
        patchSet({patchEntry(fixture, 1999, sacn, 1, 3)})));
    EXPECT_FALSE(PendaxOperations::arePatchTargetsPresent(
        patchSet({patchEntry(fixture, elements[0], 999, 1, 3)})));
    unpatch(set, nullptr);
    EXPECT_FALSE(PendaxOperations::arePatchRecordsPresent(set));
}

TEST_F(PatchOperationsTest, OtherProtocolsGetNoSavedVector)
{
    const PatchRecordContainer set = patchSet({patchEntry(fixture, elements[0], sacn, 0, 2),
                                               patchEntry(fixture, elements[1], artNet, 4, 2),
                                               patchEntry(fixture, elements[1], sacn, 20, 1)});
    patch(set, nullptr);
    setPriorities(sacn, 0, {11, 12});
    setPriorities(sacn, 20, {21});
    SavedPriorities saved;
    unpatch(set, &saved);
    EXPECT_EQ(saved, (SavedPriorities{{11, 12}, {21}}));
    EXPECT_TRUE(recordsOn(artNet).empty());
    patch(set, &saved);
    EXPECT_EQ(priorities(sacn, 0, 2), (std::vector<std::uint8_t>{11, 12}));
    EXPECT_EQ(priorities(sacn, 20, 1), std::vector<std::uint8_t>{21});
    EXPECT_EQ(recordsOn(artNet), (std::set<PatchRecord>{PatchRecord(elements[1], 0, 4, 2)}));
}

TEST_F(PatchOperationsTest, WithoutAListPrioritiesStay)
{
    const PatchRecordContainer set = patchSet({patchEntry(fixture, elements[0], sacn, 10, 2)});
    patch(set, nullptr);
    setPriorities(sacn, 10, {40, 41});
    unpatch(set, nullptr);
    EXPECT_EQ(priorities(sacn, 10, 2), (std::vector<std::uint8_t>{40, 41}));
}

TEST_F(PatchOperationsTest, AShortSavedListLeavesTheRemainingChannels)
{
    const PatchRecordContainer set = patchSet({patchEntry(fixture, elements[0], sacn, 0, 1),
                                               patchEntry(fixture, elements[1], sacn, 5, 1)});
    const SavedPriorities saved{{33}};
    patch(set, &saved);
    EXPECT_EQ(priorities(sacn, 0, 1), std::vector<std::uint8_t>{33});
    EXPECT_EQ(priorities(sacn, 5, 1), std::vector<std::uint8_t>{255});
}

// Channels past 511 have no priority byte: they are neither saved as read nor written.
TEST_F(PatchOperationsTest, PrioritiesStopAtChannel511)
{
    const PatchRecordContainer set = patchSet({patchEntry(fixture, elements[0], sacn, 510, 4)});
    patch(set, nullptr);
    setPriorities(sacn, 510, {7, 8});
    SavedPriorities saved;
    unpatch(set, &saved);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], (std::vector<std::uint8_t>{7, 8, 255, 255}));
    patch(set, &saved);
    EXPECT_EQ(priorities(sacn, 510, 2), (std::vector<std::uint8_t>{7, 8}));
}

TEST_F(PatchOperationsTest, AnEmptySetDoesNothing)
{
    cachePatchUsage(controllerId);
    SavedPriorities saved{{1}};
    EXPECT_TRUE(patch(PatchRecordContainer(), &saved).empty());
    EXPECT_TRUE(unpatch(PatchRecordContainer(), &saved).empty());
    EXPECT_EQ(saved, (SavedPriorities{{1}}));
    EXPECT_FALSE(patchUsageStale(controllerId));
}

TEST_F(PatchOperationsTest, RebuildsAlwaysCoverAllFixturesAndEveryCountedRow)
{
    const Archive::ObjectId timeline = addTimeline();
    const Archive::ObjectId otherFixture = addFixture(model);
    const Archive::ObjectId group =
        addGroup({FixOrGroupKey::element(otherFixture, elementsOf(otherFixture)[1])},
                 Group::Ordinary, 0, 10);
    addElement(timeline, elementOn(patchTestElementType, {FixOrGroupKey::group(1)}), 100, 200);
    addElement(timeline, elementOn(patchTestElementType, {keyOf(5, 3)}), 300, 400);
    addElement(timeline, elementOn(patchTestElementType, {FixOrGroupKey::fixture(fixture)}), 500,
               600);
    addElement(timeline,
               elementOn(patchTestElementType, {FixOrGroupKey::element(fixture, elements[0])}), 700,
               800);
    addElement(timeline, elementOn(patchTestElementType, {FixOrGroupKey::group(group)}), 900, 1000);
    const Archive::ObjectId unrelated = addGroup({}, Group::Ordinary, 0, 11);
    addElement(timeline, elementOn(patchTestElementType, {FixOrGroupKey::group(unrelated)}), 1100,
               1200);

    const PatchRecordContainer set = patchSet({patchEntry(fixture, elements[0], artNet, 0, 2)});
    const std::set<std::uint32_t> expected{timeCode(5, 100), timeCode(5, 200), timeCode(5, 300),
                                           timeCode(5, 400), timeCode(5, 500), timeCode(5, 600),
                                           timeCode(5, 700), timeCode(5, 800)};
    for (const auto& ops : {patch(set, nullptr), unpatch(set, nullptr)}) {
        ASSERT_EQ(ops.count(timeline), 1u);
        EXPECT_EQ(codesOf(ops.at(timeline)), expected);
    }
    // The group is a row of the other fixture's element.
    const PatchRecordContainer other =
        patchSet({patchEntry(otherFixture, elementsOf(otherFixture)[1], artNet, 2, 2)});
    EXPECT_EQ(codesOf(patch(other, nullptr).at(timeline)).count(timeCode(5, 900)), 1u);
}

TEST_F(PatchOperationsTest, TouchedControllersPatchUsageBecomesStale)
{
    const std::uint32_t second = 5;
    const std::uint32_t elsewhere = addPatchUniverse(UniverseAddress(OutputDriverType::Dmx, 0), 5);
    cachePatchUsage(controllerId);
    cachePatchUsage(second);
    cachePatchUsage(9);
    patch(patchSet({patchEntry(fixture, elements[0], sacn, 0, 1),
                    patchEntry(fixture, elements[0], elsewhere, 0, 1)}),
          nullptr);
    EXPECT_TRUE(patchUsageStale(controllerId));
    EXPECT_TRUE(patchUsageStale(second));
    EXPECT_FALSE(patchUsageStale(9));
}

TEST_F(PatchOperationsTest, DaliUniverseBringsItsInterfaceRows)
{
    const std::uint32_t interfaceId = 4;
    const std::uint32_t dali =
        addPatchUniverse(UniverseAddress(OutputDriverType::Dali, interfaceId));
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline,
               elementOn(patchTestElementType, {PendaxOperations::rowKeyOfKind(6, interfaceId)}),
               100, 200);
    addElement(timeline, elementOn(patchTestElementType, {PendaxOperations::rowKeyOfKind(6, 2)}),
               300, 400);
    const auto ops = patch(patchSet({patchEntry(fixture, elements[0], dali, 0, 1)}), nullptr);
    ASSERT_EQ(ops.count(timeline), 1u);
    EXPECT_EQ(codesOf(ops.at(timeline)),
              (std::set<std::uint32_t>{timeCode(2, 100), timeCode(2, 200)}));
}

TEST_F(PatchOperationsTest, EntriesOnMissingUniversesAreSkipped)
{
    const PatchRecordContainer set = patchSet({patchEntry(fixture, elements[0], 60, 0, 1),
                                               patchEntry(fixture, elements[0], 5000, 0, 1),
                                               patchEntry(fixture, elements[1], sacn, 3, 1)});
    patch(set, nullptr);
    EXPECT_EQ(recordsOn(sacn), (std::set<PatchRecord>{PatchRecord(elements[1], 0, 3, 1)}));
    SavedPriorities saved;
    unpatch(set, &saved);
    EXPECT_EQ(saved.size(), 1u);
}

TEST_F(PatchOperationsTest, CollectorNotesUniversesAndRowKeys)
{
    PatchRebuildCollector collector;
    EXPECT_EQ(collector.rowKeys(),
              (PendaxOperations::RowKeySet{FixOrGroupKey::group(1), keyOf(5, 0xFFFF)}));
    collector.addPatchEntry(patchEntry(fixture, elements[1], 79, 0, 1));
    collector.addPatchEntry(patchEntry(fixture, elements[1], 80, 0, 1));
    EXPECT_EQ(collector.universes().size(), 80u);
    EXPECT_EQ(collector.universes().count(), 1u);
    EXPECT_TRUE(collector.universes().test(79));
    EXPECT_EQ(collector.rowKeys(),
              (PendaxOperations::RowKeySet{FixOrGroupKey::group(1), keyOf(5, 0xFFFF),
                                           FixOrGroupKey::fixture(fixture),
                                           FixOrGroupKey::element(fixture, elements[1])}));
}

TEST_F(PatchOperationsTest, ConfirmFixtureTypeChangeAsksToLoseThePatch)
{
    ui.answers = {AppUserInterface::LosePatch, AppUserInterface::Cancel, AppUserInterface::Ok};
    EXPECT_TRUE(PendaxOperations::confirmFixtureTypeChange(nullptr, QStringLiteral("Change Type")));
    EXPECT_FALSE(
        PendaxOperations::confirmFixtureTypeChange(nullptr, QStringLiteral("Change Type")));
    EXPECT_FALSE(
        PendaxOperations::confirmFixtureTypeChange(nullptr, QStringLiteral("Change Type")));
    // No answer queued: the box was closed.
    EXPECT_FALSE(PendaxOperations::confirmFixtureTypeChange(nullptr, QStringLiteral("Other")));
    ASSERT_EQ(ui.messages.size(), 4);
    const RecordedMessage& message = ui.messages.front();
    EXPECT_EQ(message.title, QStringLiteral("Change Type"));
    EXPECT_EQ(message.text, QStringLiteral("Changing type will remove patch."));
    EXPECT_TRUE(message.informativeText.isEmpty());
    EXPECT_EQ(message.buttons, (QList<AppUserInterface::Button>{AppUserInterface::LosePatch,
                                                                AppUserInterface::Cancel}));
    EXPECT_EQ(ui.messages.back().title, QStringLiteral("Other"));
    EXPECT_EQ(message.parent, nullptr);

    // The box is placed on the window that asked.
    QWidget window;
    ui.answers = {AppUserInterface::LosePatch};
    EXPECT_TRUE(PendaxOperations::confirmFixtureTypeChange(&window, QStringLiteral("Change Type")));
    EXPECT_EQ(ui.messages.back().parent, &window);
}

TEST_F(PatchOperationsTest, ConfirmWithoutUserInterfaceRefuses)
{
    PendaxOperations::setUserInterface(nullptr);
    EXPECT_FALSE(
        PendaxOperations::confirmFixtureTypeChange(nullptr, QStringLiteral("Change Type")));
}

TEST_F(PatchOperationsTest, UniversePatchRecordsComeFromTheCache)
{
    FiledPatchCache cache;
    const auto a = patchEntry(1, 10, 3, 1, 2);
    const auto b = patchEntry(2, 11, 3, 5, 2);
    const auto c = patchEntry(3, 12, 7, 1, 2);
    const auto d = patchEntry(4, 13, 9, 1, 2);
    for (const auto& entry : {a, b, c, d})
        cache.file(0, entry);
    PatchRecordContainer set;
    set.insert(patchEntry(8, 8, 8, 8, 8));
    boost::dynamic_bitset<> universes(80);
    universes.set(7);
    universes.set(3);
    universes.set(40);
    PendaxOperations::collectUniversePatchRecords(cache, universes, set);
    ASSERT_EQ(set.size(), 3u);
    std::vector<PatchRecordContainer::Entry> inOrder(set.begin(), set.end());
    EXPECT_EQ(inOrder, (std::vector<PatchRecordContainer::Entry>{a, b, c}));
}

TEST_F(PatchOperationsTest, ControllerDaliInterfacesAreTheDaliUniversesOfItsRecords)
{
    const std::uint32_t first = addPatchUniverse(UniverseAddress(OutputDriverType::Dali, 2));
    const std::uint32_t second = addPatchUniverse(UniverseAddress(OutputDriverType::Dali, 16));
    const std::uint32_t far = addPatchUniverse(UniverseAddress(OutputDriverType::Dali, 17));
    FiledPatchCache cache;
    cache.file(3, patchEntry(1, 10, first, 0, 1));
    cache.file(3, patchEntry(1, 11, second, 0, 1));
    cache.file(3, patchEntry(1, 12, far, 0, 1));
    cache.file(3, patchEntry(1, 13, sacn, 0, 1));
    cache.file(3, patchEntry(1, 14, 70, 0, 1));
    cache.file(4, patchEntry(2, 20, first, 0, 1));
    const boost::dynamic_bitset<> interfaces = PendaxOperations::controllerDaliInterfaces(cache, 3);
    EXPECT_EQ(interfaces.size(), 17u);
    EXPECT_EQ(interfaces.count(), 2u);
    EXPECT_TRUE(interfaces.test(2));
    EXPECT_TRUE(interfaces.test(16));
    EXPECT_EQ(PendaxOperations::controllerDaliInterfaces(cache, 8).count(), 0u);
}

TEST(PatchUsageDeltaTest, KeysComingIntoAndFallingOutOfUseChangeTheirFirstValue)
{
    FiledPatchCache cache;
    cache.keyValues[{1, 0, 0}] = 30;
    cache.keyValues[{1, 2, 0}] = 5;
    cache.keyValues[{2, 0, 0}] = 7;
    cache.keyValues[{3, 0, 0}] = 11;
    PatchUsageDelta delta(cache);
    delta.decrement({1, 0, 0}, true);  // falls out of use
    delta.increment({1, 2, 0}, false); // comes into use
    delta.increment({2, 0, 0}, true);  // stays in use
    delta.decrement({3, 0, 0}, false);
    delta.increment({3, 0, 0}, false); // back to no use
    delta.increment({4, 0, 0}, false); // unknown to the cache: value 0
    EXPECT_EQ(delta.changes(), (std::map<std::uint32_t, std::int64_t>{{1, -25}, {4, 0}}));
}

TEST(PatchUsageDeltaTest, TheFlagOfTheFirstUseHolds)
{
    FiledPatchCache cache;
    cache.keyValues[{1, 0, 0}] = 9;
    PatchUsageDelta delta(cache);
    delta.decrement({1, 0, 0}, true);
    delta.increment({1, 0, 0}, false);
    EXPECT_TRUE(delta.changes().empty());
}

} // namespace
