// Fixtures and fixture instances: numbers, RDM identities, model references and the DALI
// feature of fixtures; the instances of each fixture and the instances under each layout.
#include "usage_objects.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/layout.h"
#include "model/space.h"

#include <gtest/gtest.h>

namespace {

using UsageTest::addTestObject;
using UsageTest::committedUsedCount;
using UsageTest::hasBit;
using UsageTest::TrackerDatabaseTest;

class FixtureUsageTest : public TrackerDatabaseTest
{
protected:
    Archive::ConstObjectPtr<Fixture> addFixture(std::uint32_t id, std::uint32_t number,
                                                std::uint32_t modelId,
                                                std::vector<std::uint64_t> uids = {},
                                                std::uint8_t dali = 255)
    {
        const auto fixture = addTestObject<Fixture>(
            [&](Fixture& f) {
                f.setUserId(UserObjectId(number, QString()));
                f.setModel(modelId);
                f.setDaliType(dali);
                for (std::uint64_t uid : uids)
                    f.addRdmUid(uid);
            },
            id);
        UsageTracker::addFixture(*fixture);
        return fixture;
    }

    Archive::ConstObjectPtr<FixtureInstance> addInstance(std::uint32_t id, std::uint32_t fixture,
                                                         std::uint32_t space)
    {
        const auto instance = addTestObject<FixtureInstance>(
            [&](FixtureInstance& i) {
                i.setFixtureId(fixture);
                i.setLocation(SpaceLocation(space, QPointF()));
            },
            id);
        UsageTracker::addFixtureInstance(*instance);
        return instance;
    }

    // Space 1 (top level) under layout 6, space 2 inside it, space 3 (top level) without one.
    void addSpacesAndLayout()
    {
        edit([&] {
            for (const auto& space : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                     {1, Archive::INVALID_OBJECT}, {2, 1}, {3, Archive::INVALID_OBJECT}}) {
                const auto added = addTestObject<Space>(
                    [&](Space& s) { s.setLocation(SpaceLocation(space.second, QPointF())); },
                    space.first);
                UsageTracker::addSpace(*added);
            }
            const auto layout = addTestObject<Layout>([](Layout& l) { l.setSpaceId(1); }, 6);
            UsageTracker::addLayoutSpace(*layout);
        });
    }

    Archive::ConstObjectPtr<FixtureInstanceUsage> instanceRecord()
    {
        return committed<FixtureInstanceUsage>();
    }
};

TEST_F(FixtureUsageTest, AddingAFixtureTakesItsNumberUidsAndModelReference)
{
    edit([&] { addFixture(4, 12, 9, {0x1111, 0x2222}); });
    EXPECT_FALSE(UsageTracker::isIdFree(2, 12));
    EXPECT_EQ(UsageTracker::findFixtureByNumber(12), 4u);
    EXPECT_EQ(UsageTracker::peekNextFreeId(2), 13u);
    EXPECT_EQ(UsageTracker::findFixtureByKey(0x1111), 4u);
    EXPECT_EQ(UsageTracker::findFixtureByKey(0x2222), 4u);
    EXPECT_EQ(UsageTracker::getReferences(34, 9, 2), (std::set<std::uint32_t>{4}));

    edit([&] {
        const auto fixture = Archive::findCurrentObject<Fixture>(4);
        UsageTracker::removeFixture(*fixture);
    });
    EXPECT_TRUE(UsageTracker::isIdFree(2, 12));
    EXPECT_EQ(UsageTracker::findFixtureByNumber(12), Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::findFixtureByKey(0x1111), Archive::INVALID_OBJECT);
    EXPECT_FALSE(UsageTracker::isReferenced(34, 9));
}

TEST_F(FixtureUsageTest, TheLastFixtureRegisteredWithAUidOwnsIt)
{
    edit([&] {
        addFixture(1, 1, 9, {0x77});
        addFixture(2, 2, 9, {0x77});
    });
    EXPECT_EQ(UsageTracker::findFixtureByKey(0x77), 2u);
}

// The DALI field: 255 never touches feature 5, any other value adds and removes one use.
TEST_F(FixtureUsageTest, DaliFieldCountsFeatureFiveUnless255)
{
    struct Case
    {
        std::uint8_t dali;
        std::int32_t usesWhileAdded;
    };
    for (const Case& c : {Case{255, 0}, Case{0, 1}, Case{3, 1}}) {
        SCOPED_TRACE(int(c.dali));
        edit([&] { addFixture(7, 7, 9, {}, c.dali); });
        EXPECT_EQ(committedUsedCount(5), c.usesWhileAdded);
        edit([&] {
            const auto fixture = Archive::findCurrentObject<Fixture>(7);
            UsageTracker::removeFixture(*fixture);
            Archive::removeObject(2, fixture);
        });
        EXPECT_EQ(committedUsedCount(5), 0);
    }
}

TEST_F(FixtureUsageTest, SetFixtureKeyMovesAUidSeenByLookupsOnlyAfterCommit)
{
    edit([&] {
        addFixture(1, 1, 9, {0x55});
        addFixture(2, 2, 9);
    });
    Archive::EditTransaction transaction(dbId);
    UsageTracker::setFixtureKey(0x55, 2);
    UsageTracker::setFixtureKey(0x66, 2);
    EXPECT_EQ(UsageTracker::findFixtureByKey(0x55), 1u);
    EXPECT_EQ(UsageTracker::findFixtureByKey(0x66), Archive::INVALID_OBJECT);
    transaction.commit();
    EXPECT_EQ(UsageTracker::findFixtureByKey(0x55), 2u);
    EXPECT_EQ(UsageTracker::findFixtureByKey(0x66), 2u);
    edit([] {
        UsageTracker::removeFixtureKey(0x66);
        UsageTracker::removeFixtureKey(0x99);
    });
    EXPECT_EQ(UsageTracker::findFixtureByKey(0x66), Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::findFixtureByKey(0x55), 2u);
}

TEST_F(FixtureUsageTest, ThreeInstancesCountThreeAndLeaveNoEntryOnceRemoved)
{
    addSpacesAndLayout();
    edit([&] {
        addInstance(10, 1, 2);
        addInstance(11, 1, 2);
        addInstance(12, 1, 1);
    });
    EXPECT_EQ(UsageTracker::countInstancesOfFixture(1), 3u);
    EXPECT_TRUE(UsageTracker::fixtureHasInstances(1));
    EXPECT_TRUE(hasBit(UsageTracker::getFixtureInstancesInSpace(2), 10));
    EXPECT_EQ(UsageTracker::getContainingSpace(1), 2u);
    edit([&] {
        for (std::uint32_t id : {10u, 11u, 12u})
            UsageTracker::removeFixtureInstance(*Archive::findCurrentObject<FixtureInstance>(id));
    });
    EXPECT_EQ(UsageTracker::countInstancesOfFixture(1), 0u);
    EXPECT_FALSE(UsageTracker::fixtureHasInstances(1));
    EXPECT_EQ(instanceRecord()->instancesByFixture.count(1), 0u);
    EXPECT_TRUE(instanceRecord()->instancesByLayout.empty());
    EXPECT_FALSE(hasBit(UsageTracker::getFixtureInstancesInSpace(2), 10));
    EXPECT_EQ(UsageTracker::getContainingSpace(1), Archive::INVALID_OBJECT);
}

TEST_F(FixtureUsageTest, InstancesOfTwoFixturesShareTheirLayoutsVector)
{
    addSpacesAndLayout();
    edit([&] {
        addInstance(20, 1, 1);
        addInstance(21, 2, 2);
    });
    const bitvector& layout = UsageTracker::getFixtureInstancesOfLayout(6);
    EXPECT_EQ(layout.size(), 4000u);
    EXPECT_TRUE(hasBit(layout, 20));
    EXPECT_TRUE(hasBit(layout, 21));
    EXPECT_EQ(UsageTracker::getLayoutOfInstanceId(21), 6u);
    edit([&] {
        UsageTracker::removeFixtureInstance(*Archive::findCurrentObject<FixtureInstance>(20));
    });
    const bitvector& after = UsageTracker::getFixtureInstancesOfLayout(6);
    EXPECT_FALSE(hasBit(after, 20));
    EXPECT_TRUE(hasBit(after, 21));
    EXPECT_EQ(instanceRecord()->instancesByLayout.count(6), 1u);
}

TEST_F(FixtureUsageTest, InstancesUnderNoLayoutFileUnderInvalidObject)
{
    addSpacesAndLayout();
    edit([&] {
        addInstance(30, 1, 3);
        addInstance(31, 1, Archive::INVALID_OBJECT);
    });
    const bitvector& none = UsageTracker::getFixtureInstancesOfLayout(Archive::INVALID_OBJECT);
    EXPECT_TRUE(hasBit(none, 30));
    EXPECT_TRUE(hasBit(none, 31));
    EXPECT_EQ(UsageTracker::getLayoutOfInstance(*Archive::findObject<FixtureInstance>(30)),
              Archive::INVALID_OBJECT);
    EXPECT_EQ(&UsageTracker::getFixtureInstancesOfLayout(77), &UsageTracker::emptyBitvector());
    EXPECT_EQ(UsageTracker::getLayoutOfInstanceId(999), Archive::INVALID_OBJECT);
}

// Moving an instance to another space moves it in the space but not in the layouts.
TEST_F(FixtureUsageTest, ASpaceMoveLeavesTheLayoutVectorAlone)
{
    addSpacesAndLayout();
    edit([&] { addInstance(40, 1, 2); });
    edit([&] {
        const auto before = Archive::findCurrentObject<FixtureInstance>(40);
        auto moved = Archive::ObjectPtr<FixtureInstance>::edit(40);
        moved->setLocation(SpaceLocation(3, QPointF()));
        UsageTracker::removeFixtureInstanceFromSpace(*before);
        UsageTracker::addFixtureInstanceToSpace(*moved);
    });
    EXPECT_TRUE(hasBit(UsageTracker::getFixtureInstancesInSpace(3), 40));
    EXPECT_TRUE(hasBit(UsageTracker::getFixtureInstancesOfLayout(6), 40));
}

TEST_F(FixtureUsageTest, InstanceQueriesFillTheCallersSetWithinItsSize)
{
    addSpacesAndLayout();
    edit([&] {
        addInstance(50, 1, 1);
        addInstance(51, 1, 1);
        addInstance(60, 2, 1);
        addInstance(70, 3, 1);
    });
    bitvector out(4000);
    out.set(3);
    UsageTracker::getInstancesOfFixture(9, out);
    EXPECT_EQ(out.count(), 1u);
    EXPECT_TRUE(out.test(3));

    UsageTracker::getInstancesOfFixture(1, out);
    EXPECT_EQ(out.count(), 3u);
    EXPECT_TRUE(out.test(50) && out.test(51));

    bitvector fixtures(2000);
    fixtures.set(2);
    fixtures.set(3);
    bitvector both(4000);
    UsageTracker::getInstancesOfFixtures(fixtures, both);
    EXPECT_EQ(both.count(), 2u);
    EXPECT_TRUE(both.test(60) && both.test(70));

    // A set too small for an id: the id is left out, nothing is written past the set.
    bitvector small(55);
    UsageTracker::getInstancesOfFixture(1, small);
    EXPECT_EQ(small.size(), 55u);
    EXPECT_EQ(small.count(), 2u);
    bitvector empty;
    UsageTracker::getInstancesOfFixture(1, empty);
    EXPECT_EQ(empty.size(), 0u);
}

// An instance id beyond the 4000-bit layout vector is ignored there (never written).
TEST_F(FixtureUsageTest, InstanceIdBeyondTheLayoutVectorIsIgnored)
{
    addSpacesAndLayout();
    edit([&] {
        auto instance = Archive::ObjectPtr<FixtureInstance>::create();
        instance->id = 4000;
        instance->setFixtureId(1);
        instance->setLocation(SpaceLocation(1, QPointF()));
        UsageTracker::addFixtureInstance(*instance);
        addInstance(5, 1, 1);
        UsageTracker::removeFixtureInstance(*instance);
    });
    const bitvector& layout = UsageTracker::getFixtureInstancesOfLayout(6);
    EXPECT_EQ(layout.size(), 4000u);
    EXPECT_EQ(layout.count(), 1u);
    EXPECT_EQ(UsageTracker::countInstancesOfFixture(1), 1u);
}

// What the tracker answers about the fixtures and instances of the batch test below.
struct RemovalAnswers
{
    std::vector<bool> freeNumbers;
    std::vector<std::uint32_t> owners;
    std::set<std::uint32_t> referencesOfModel9;
    std::set<std::uint32_t> referencesOfModel8;
    std::int32_t daliUses = 0;
    std::vector<std::uint32_t> instanceCounts;
    std::vector<std::uint32_t> containingSpaces;
    std::vector<bitvector> instanceSets;

    bool operator==(const RemovalAnswers& other) const
    {
        return freeNumbers == other.freeNumbers && owners == other.owners &&
               referencesOfModel9 == other.referencesOfModel9 &&
               referencesOfModel8 == other.referencesOfModel8 && daliUses == other.daliUses &&
               instanceCounts == other.instanceCounts &&
               containingSpaces == other.containingSpaces && instanceSets == other.instanceSets;
    }
};

// The batch removals (each record taken once) end where removing each fixture and then each
// instance in turn ends: numbers, identities, model references (none for a fixture without a
// model), the DALI feature, and the instances by fixture, layout and space, the kept ones kept.
TEST_F(FixtureUsageTest, BatchRemovalsAnswerAsRemovingEachInTurn)
{
    const auto run = [&](bool batch) {
        TearDown();
        SetUp();
        addSpacesAndLayout();
        edit([&] {
            addFixture(1, 5, 9, {0x10});
            addFixture(2, 6, Archive::INVALID_OBJECT, {}, 0);
            addFixture(3, 7, 8, {0x30});
            addFixture(4, 8, 9, {}, 2);
            addInstance(10, 1, 2);
            addInstance(11, 1, 1);
            addInstance(12, 2, 3);
            addInstance(13, 3, 1);
            addInstance(14, 4, 2);
        });
        edit([&] {
            std::vector<const Fixture*> fixtures;
            for (std::uint32_t id : {1u, 2u, 4u})
                fixtures.push_back(Archive::findCurrentObject<Fixture>(id).get());
            std::vector<const FixtureInstance*> instances;
            for (std::uint32_t id : {10u, 12u, 14u, 11u})
                instances.push_back(Archive::findCurrentObject<FixtureInstance>(id).get());
            if (batch) {
                UsageTracker::removeFixtures(fixtures);
                UsageTracker::removeFixtureInstances(instances);
            } else {
                for (const Fixture* fixture : fixtures)
                    UsageTracker::removeFixture(*fixture);
                for (const FixtureInstance* instance : instances)
                    UsageTracker::removeFixtureInstance(*instance);
            }
        });
        RemovalAnswers answers;
        for (std::uint32_t number : {5u, 6u, 7u, 8u}) {
            answers.freeNumbers.push_back(UsageTracker::isIdFree(2, number));
            answers.owners.push_back(UsageTracker::findFixtureByNumber(number));
        }
        for (std::uint64_t uid : {0x10u, 0x30u})
            answers.owners.push_back(UsageTracker::findFixtureByKey(uid));
        answers.referencesOfModel9 = UsageTracker::getReferences(34, 9, 2);
        answers.referencesOfModel8 = UsageTracker::getReferences(34, 8, 2);
        answers.daliUses = committedUsedCount(5);
        for (std::uint32_t fixture : {1u, 2u, 3u, 4u}) {
            answers.instanceCounts.push_back(UsageTracker::countInstancesOfFixture(fixture));
            answers.containingSpaces.push_back(UsageTracker::getContainingSpace(fixture));
        }
        answers.instanceSets.push_back(UsageTracker::getFixtureInstancesOfLayout(6));
        answers.instanceSets.push_back(
            UsageTracker::getFixtureInstancesOfLayout(Archive::INVALID_OBJECT));
        for (std::uint32_t space : {1u, 2u, 3u})
            answers.instanceSets.push_back(UsageTracker::getFixtureInstancesInSpace(space));
        return answers;
    };
    const RemovalAnswers inTurn = run(false);
    const RemovalAnswers batched = run(true);
    EXPECT_TRUE(batched == inTurn);
    // The kept fixture and instance are still there; the removed ones are gone.
    EXPECT_EQ(batched.owners,
              (std::vector<std::uint32_t>{Archive::INVALID_OBJECT, Archive::INVALID_OBJECT, 3,
                                          Archive::INVALID_OBJECT, Archive::INVALID_OBJECT, 3}));
    EXPECT_EQ(batched.freeNumbers, (std::vector<bool>{true, true, false, true}));
    EXPECT_TRUE(batched.referencesOfModel9.empty());
    EXPECT_EQ(batched.referencesOfModel8, (std::set<std::uint32_t>{3}));
    EXPECT_EQ(batched.daliUses, 0);
    EXPECT_EQ(batched.instanceCounts, (std::vector<std::uint32_t>{0, 0, 1, 0}));
    EXPECT_EQ(batched.instanceSets[0].count(), 1u);
    EXPECT_TRUE(hasBit(batched.instanceSets[0], 13));
    EXPECT_EQ(batched.instanceSets[2].count(), 1u);
}

} // namespace
