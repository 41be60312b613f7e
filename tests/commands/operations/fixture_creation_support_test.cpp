// The creation support of the fixture and patch commands: default settings, undo and redo of a
// creation with its default group, the patched-fixture split, unplaced fixtures of a patch edit,
// the patch footprint of one fixture and the reassignment of an instance.
#include "commands/operations/fixture_creation_support.h"

#include "operations/patch_cache_access.h"
#include "operations/patch_usage_sink.h"

#include "operations/operations_project.h"

#include "model/pixel_matrix.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// The cache's answers as a test sets them.
class ScriptedPatchCache : public PatchCacheAccess
{
public:
    bool hasRecords(std::uint32_t fixtureId) const override { return patched.count(fixtureId); }
    bool hasRecordsForAny(const boost::dynamic_bitset<>& fixtureIds) const override
    {
        for (const auto id : patched)
            if (id < fixtureIds.size() && fixtureIds.test(id))
                return true;
        return false;
    }
    std::uint32_t countRecords(std::uint32_t elementId, std::uint32_t, std::uint32_t) const override
    {
        const auto found = elementRecords.find(elementId);
        return found == elementRecords.end() ? 0 : found->second;
    }
    PatchRecordContainer recordsOfFixtures(const boost::dynamic_bitset<>&) const override
    {
        return PatchRecordContainer();
    }

    std::set<std::uint32_t> patched;
    std::map<std::uint32_t, std::uint32_t> elementRecords;
};

class RecordingPatchUsage : public PatchUsageSink
{
public:
    void addFixture(std::uint32_t fixtureId, std::uint32_t universeId, std::uint16_t startAddress,
                    std::uint32_t elementField) override
    {
        calls.emplace_back(fixtureId, universeId, startAddress, elementField);
    }
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint16_t, std::uint32_t>> calls;
};

PatchRecordContainer::Entry supportEntry(std::uint32_t fixture, std::uint32_t element,
                                         std::uint32_t universe, std::uint16_t address,
                                         std::uint16_t offset, std::uint64_t group = 0)
{
    PatchRecordContainer::Entry e;
    e.fixtureId = fixture;
    e.elementId = element;
    e.universeId = universe;
    e.address = address;
    e.channelCount = 3;
    e.channelOffset = offset;
    e.patchGroup = group;
    return e;
}

class FixtureCreationSupportTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        edit([] {
            Archive::ObjectId all = 1;
            Archive::addObject(5, all, Archive::ObjectPtr<Group>::create(Group::BuiltIn));
        });
    }
    Archive::ObjectId registeredModel(const FixtureModelKey& key, std::uint8_t modelClass,
                                      std::uint8_t shape = 1)
    {
        const auto id = addModel(key, QStringLiteral("Model"), 2, modelClass);
        edit([&] {
            auto model = Archive::editObject<FixtureModel>(id);
            model->spec().elementShape = shape;
            model->spec().dimmerCurve = 3;
            UsageTracker::addFixtureModel(*model);
        });
        return id;
    }
    Archive::ObjectId registeredInstance(Archive::ObjectId fixtureId, std::uint8_t shape)
    {
        const auto id = addInstance(fixtureId, 0);
        edit([&] {
            Archive::editObject<FixtureInstance>(id)->setPlanShape(ElementShape(shape));
            UsageTracker::addFixtureInstance(
                *Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id));
        });
        return id;
    }
};

TEST_F(FixtureCreationSupportTest, SettingsOfDaliAndOtherModels)
{
    const FixtureModelKey daliKey(1, 5, 0);
    const FixtureModelKey ledKey(1, 6, 0);
    registeredModel(daliKey, 9);
    const auto ledId = registeredModel(ledKey, 0);

    FixtureSettings dali;
    EXPECT_TRUE(TovikOperations::initFixtureSettings(daliKey, dali));
    const DaliFixtureProperties& d = dali.dali;
    EXPECT_EQ(std::vector<int>({d.minimumLevel, d.maximumLevel, d.powerOnLevel, d.failureLevel,
                                d.fadeTime, d.fadeRate, d.prolongTime}),
              std::vector<int>({0, 254, 1, 255, 0, 1, 0}));
    EXPECT_FALSE(d.useProlongTime);
    EXPECT_EQ(d.minimumColourTemperature, 2500u);
    EXPECT_EQ(d.maximumColourTemperature, 7000u);
    EXPECT_EQ(dali.modelKey, daliKey);

    FixtureSettings led;
    EXPECT_TRUE(TovikOperations::initFixtureSettings(ledKey, led));
    EXPECT_EQ(led.modelId, ledId);
    EXPECT_EQ(led.output, (FixtureOutputSettings{3, 65536, {{0, 0, 0}}}));

    FixtureSettings missing;
    EXPECT_FALSE(TovikOperations::initFixtureSettings(FixtureModelKey(7, 7, 7), missing));
    EXPECT_EQ(missing.modelId, Archive::INVALID_OBJECT);
    EXPECT_EQ(missing.modelKey, FixtureModelKey(7, 7, 7));
    // A new fixture's own DALI block keeps its sixth value 7.
    EXPECT_EQ(Fixture().daliProperties().fadeRate, 7);
}

TEST_F(FixtureCreationSupportTest, UndoingTheOnlyFixturesDeletesTheDefaultGroupRedoRestoresIt)
{
    const FixtureModelKey key(1, 2, 0);
    const auto modelId = registeredModel(key, 0);
    FixtureSettings settings;
    TovikOperations::initFixtureSettings(key, settings);
    settings.number = 1;
    TimelineBuilder::OperationsMap operations;
    PendaxOperations::CreatedFixtures created;
    edit([&] {
        created = PendaxOperations::createFixtures({QPoint(0, 0), QPoint(10, 0)}, settings,
                                                   FixtureInstanceSettings(), {}, operations);
    });
    const auto groupId = created.defaultGroupId;
    ASSERT_NE(groupId, Archive::INVALID_OBJECT);
    const auto membersBefore = membersOf(groupId);
    const auto allBefore = membersOf(1);
    // A pixel matrix holds the first fixture: the cleaner takes it out and puts it back.
    Archive::ObjectId matrixId = Archive::INVALID_OBJECT;
    edit([&] {
        auto matrix = Archive::ObjectPtr<PixelMatrix>::create();
        matrix->addFixture(PixmatFixtureInfo(created.fixtures[0].fixtureId,
                                             PixmatFixtureInfo::wholeFixture, QPoint(0, 0)));
        Archive::addObject(8, matrixId, matrix);
    });

    PendaxOperations::FixtureCleaner cleaner;
    edit([&] { TovikOperations::undoFixtureCreation(created, cleaner, operations); });
    EXPECT_FALSE(Archive::ConstObjectPtr<Group>::find(groupId));
    EXPECT_EQ(UsageTracker::findModelGroup(key), Archive::INVALID_OBJECT);
    EXPECT_TRUE(created.defaultGroupDeleted);
    EXPECT_EQ(created.fixtures[0].defaultGroupIndex, 0);
    EXPECT_EQ(created.fixtures[1].defaultGroupIndex, 0);
    EXPECT_TRUE(Archive::ConstObjectPtr<PixelMatrix>::find(matrixId)->fixtures().empty());
    for (const auto& record : created.fixtures)
        EXPECT_FALSE(Archive::ConstObjectPtr<Fixture>::find(record.fixtureId));

    edit([&] { TovikOperations::redoFixtureCreation(created, operations, cleaner); });
    ASSERT_TRUE(Archive::ConstObjectPtr<Group>::find(groupId));
    EXPECT_EQ(membersOf(groupId), membersBefore);
    EXPECT_EQ(membersOf(1), allBefore);
    EXPECT_EQ(UsageTracker::findModelGroup(key), groupId);
    EXPECT_EQ(Archive::ConstObjectPtr<PixelMatrix>::find(matrixId)->fixtures().size(), 1u);
    for (const auto& record : created.fixtures)
        EXPECT_TRUE(Archive::ConstObjectPtr<Fixture>::find(record.fixtureId));
    (void)modelId;
}

TEST_F(FixtureCreationSupportTest, GroupStillHoldingOtherFixturesStays)
{
    const FixtureModelKey key(1, 2, 0);
    registeredModel(key, 0);
    FixtureSettings settings;
    TovikOperations::initFixtureSettings(key, settings);
    TimelineBuilder::OperationsMap operations;
    PendaxOperations::CreatedFixtures first, second;
    edit([&] {
        first = PendaxOperations::createFixtures({QPoint(0, 0)}, settings,
                                                 FixtureInstanceSettings(), {}, operations);
        second = PendaxOperations::createFixtures({QPoint(5, 5)}, settings,
                                                  FixtureInstanceSettings(), {}, operations);
    });
    ASSERT_EQ(first.defaultGroupId, second.defaultGroupId);
    PendaxOperations::FixtureCleaner cleaner;
    edit([&] { TovikOperations::undoFixtureCreation(first, cleaner, operations); });
    EXPECT_FALSE(first.defaultGroupDeleted);
    EXPECT_EQ(membersOf(first.defaultGroupId),
              (std::vector<FixOrGroupKey>{second.fixtures[0].defaultGroupKey}));
    edit([&] { TovikOperations::redoFixtureCreation(first, operations, cleaner); });
    EXPECT_EQ(membersOf(first.defaultGroupId),
              (std::vector<FixOrGroupKey>{first.fixtures[0].defaultGroupKey,
                                          second.fixtures[0].defaultGroupKey}));
}

TEST_F(FixtureCreationSupportTest, SplitKeepsPatchedFixtures)
{
    const auto model = registeredModel(FixtureModelKey(1, 2, 0), 0);
    const auto patched = addFixture(model);
    const auto plain = addFixture(model);
    const auto partly = addFixture(model);
    const auto p1 = registeredInstance(patched, 1);
    const auto n1 = registeredInstance(plain, 1);
    const auto q1 = registeredInstance(partly, 1);
    registeredInstance(partly, 1);
    ScriptedPatchCache cache;
    cache.patched = {patched};
    bitvector instances(4000);
    for (const auto id : {p1, n1, q1})
        instances.set(id);
    bitvector kept(2000), deleted(2000);
    TovikOperations::splitPatchedFixtures(instances, cache, kept, deleted);
    EXPECT_TRUE(kept.test(patched));
    EXPECT_EQ(kept.count(), 1u);
    EXPECT_TRUE(deleted.test(plain));
    EXPECT_EQ(deleted.count(), 1u);
}

TEST_F(FixtureCreationSupportTest, UnplacedFixturesOfAPatchEdit)
{
    const auto model = registeredModel(FixtureModelKey(1, 2, 0), 0);
    const auto unplaced = addFixture(model);
    const auto placed = addFixture(model);
    const auto partial = addFixture(model);
    registeredInstance(placed, 1);
    const auto eu = elementsOf(unplaced);
    const auto ep = elementsOf(placed);
    const auto eq = elementsOf(partial);
    ScriptedPatchCache cache;
    cache.elementRecords = {{eu[0], 1}, {ep[0], 1}, {eq[0], 2}};
    PatchRecordContainer records;
    records.insert(supportEntry(unplaced, eu[0], 1, 1, 0));
    records.insert(supportEntry(placed, ep[0], 1, 10, 0));
    records.insert(supportEntry(partial, eq[0], 1, 20, 0)); // one of its two records
    const bitvector result = TovikOperations::unplacedFixturesOfPatchRecords(records, cache);
    EXPECT_EQ(result.size(), 2000u);
    EXPECT_TRUE(result.test(unplaced));
    EXPECT_EQ(result.count(), 1u);
}

TEST_F(FixtureCreationSupportTest, PatchUsageAddsTheFootprintAtEveryPatchStart)
{
    PatchRecordContainer records;
    records.insert(supportEntry(4, 40, 2, 1, 0, 1));
    records.insert(supportEntry(4, 41, 2, 4, 3, 1)); // the second element of the same patch
    records.insert(supportEntry(4, 40, 3, 100, 0, 2));
    RecordingPatchUsage usage;
    TovikOperations::patchUsageForFixture(usage, records, 9);
    using Call = std::tuple<std::uint32_t, std::uint32_t, std::uint16_t, std::uint32_t>;
    EXPECT_EQ(usage.calls, (std::vector<Call>{Call{9, 2, 1, 1}, Call{9, 3, 100, 2}}));
}

TEST_F(FixtureCreationSupportTest, RetargetedPatchTakesTheTargetsElementsAtTheSameStarts)
{
    const auto model = registeredModel(FixtureModelKey(1, 2, 0), 0);
    edit([&] {
        auto edited = Archive::editObject<FixtureModel>(model);
        std::vector<FixtureModelElement> elements = edited->elements();
        for (auto& element : elements)
            element.patchPoints = {PatchPointData(0, 3)};
        edited->setElements(elements);
    });
    const auto source = addFixture(model);
    const auto target = addFixture(model);
    const auto es = elementsOf(source);
    const auto et = elementsOf(target);
    PatchRecordContainer records;
    records.insert(supportEntry(source, es[0], 1, 10, 0));
    records.insert(supportEntry(source, es[1], 1, 13, 3)); // the same patch, second element
    records.insert(supportEntry(source, es[0], 2, 100, 0));
    PatchRecordContainer::Entry pixture = supportEntry(0, PatchRecordContainer::none, 1, 200, 0);
    pixture.pixtureContainerId = 3;
    records.insert(pixture);

    const PatchRecordContainer moved = TovikOperations::retargetPatchRecords(records, target);
    std::set<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint16_t>> found;
    for (const auto& entry : moved)
        found.emplace(entry.fixtureId, entry.elementId, entry.universeId, entry.address);
    using Key = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint16_t>;
    EXPECT_EQ(found, (std::set<Key>{Key{target, et[0], 1, 10}, Key{target, et[1], 1, 13},
                                    Key{target, et[0], 2, 100}, Key{target, et[1], 2, 103}}));
    // Retargeting onto the records' own fixture rebuilds the same patch.
    const PatchRecordContainer same = TovikOperations::retargetPatchRecords(moved, target);
    EXPECT_EQ(same.size(), moved.size());
    for (const auto& entry : moved)
        EXPECT_TRUE(same.contains(entry));
    EXPECT_TRUE(TovikOperations::retargetPatchRecords(records, 1999).empty());
}

TEST_F(FixtureCreationSupportTest, ReassignedInstanceKeepsItsShapeUnlessModelClassesDiffer)
{
    const auto ledA = registeredModel(FixtureModelKey(1, 2, 0), 0, 1);
    const auto ledB = registeredModel(FixtureModelKey(1, 3, 0), 0, 3);
    const auto dali = registeredModel(FixtureModelKey(1, 4, 0), 9, 4);
    const auto a = addFixture(ledA);
    const auto b = addFixture(ledB);
    const auto c = addFixture(dali);
    const auto instance = registeredInstance(a, 2);

    edit([&] { TovikOperations::reassignFixtureInstance(b, instance); });
    auto current = Archive::ConstObjectPtr<FixtureInstance>::find(instance);
    EXPECT_EQ(current->getFixtureId(), b);
    EXPECT_EQ(int(current->getPlanShape()), 2);
    EXPECT_TRUE(UsageTracker::fixtureHasInstances(b));
    EXPECT_FALSE(UsageTracker::fixtureHasInstances(a));

    edit([&] { TovikOperations::reassignFixtureInstance(c, instance); });
    current = Archive::ConstObjectPtr<FixtureInstance>::find(instance);
    EXPECT_EQ(current->getFixtureId(), c);
    EXPECT_EQ(int(current->getPlanShape()), 4);

    // Already the fixture's: nothing changes.
    const auto before = Archive::ConstObjectPtr<FixtureInstance>::find(instance);
    edit([&] { TovikOperations::reassignFixtureInstance(c, instance); });
    EXPECT_EQ(Archive::ConstObjectPtr<FixtureInstance>::find(instance).get(), before.get());
}

} // namespace
