// Copying fixture instances on an activated engine: one copy per fixture with one new instance
// per copied instance at the moved plan point, copy numbers, what a copy takes from its source
// and what it does not, the selection after the first step only, and undo and redo that keep
// the same ids.
#include "commands/fixture_command_test.h"

#include "commands/copy_fixture_instance_command.h"

namespace {

using namespace CommandsTest;

class CopyFixtureInstances : public FixtureSetCommands
{
protected:
    static std::uint32_t numberOf(std::uint32_t fixtureId)
    {
        return Archive::ConstObjectPtr<Fixture>::find(fixtureId)->userId().number();
    }
    void renumber(std::uint32_t fixtureId, std::uint32_t number)
    {
        Archive::EditTransaction transaction(project->databaseId());
        PendaxOperations::setFixtureNumber(*Archive::editObject<Fixture>(fixtureId), number, true);
        transaction.commit();
    }
    // The fixture of each instance of the set.
    static std::set<std::uint32_t> ownersOf(const bitvector& instanceIds)
    {
        std::set<std::uint32_t> owners;
        for (auto id = instanceIds.find_first(); id != bitvector::npos;
             id = instanceIds.find_next(id))
            owners.insert(Archive::ConstObjectPtr<FixtureInstance>::find(id)->getFixtureId());
        return owners;
    }
    const CopyFixtureInstanceCommand& lastCopy() const
    {
        return *static_cast<const CopyFixtureInstanceCommand*>(
            stack().command(stack().count() - 1));
    }
};

TEST_F(CopyFixtureInstances, TwoInstancesOfOneFixtureGiveOneCopyWithTwoInstances)
{
    const FixtureModelKey key = addModel(1, 2);
    const Archive::ObjectId a = addChildSpace(spaceId, QPointF(100, 0));
    const Archive::ObjectId b = addChildSpace(spaceId, QPointF(0, 200));
    const bitvector first = placeIn(key, a, {QPoint(5, 5)});
    const std::uint32_t one = first.find_first();
    const std::uint32_t source = instances().at(one).first;
    const std::uint32_t two = addInstance(source, a, QPointF(30, 40));
    {
        Archive::EditTransaction transaction(project->databaseId());
        auto fixture = Archive::editObject<Fixture>(source);
        fixture->setUserName(QStringLiteral("Spot left"));
        fixture->setEffectOrder(7);
        fixture->addRdmUid(77);
        transaction.commit();
    }
    patchAt(source, emptyUniverse(), 1);
    const std::uint32_t group = UsageTracker::findModelGroup(key);
    const std::size_t members = groupMembers(group).size();
    const auto before = fixtures();
    bitvector both(4000);
    both.set(one);
    both.set(two);

    EXPECT_FALSE(pushCommand<CopyFixtureInstanceCommand>(both, 29u, QPointF(1, 1)))
        << "no such space";
    ASSERT_TRUE(pushCommand<CopyFixtureInstanceCommand>(both, b, QPointF(1, 1)));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Copy Fixtures"));
    const bitvector copies = lastCopy().instanceIds();
    ASSERT_EQ(copies.count(), 2u);
    const std::set<std::uint32_t> owners = ownersOf(copies);
    ASSERT_EQ(owners.size(), 1u);
    const std::uint32_t copy = *owners.begin();
    EXPECT_EQ(before.count(copy), 0u);
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(copy);
    EXPECT_EQ(fixture->getUserName(), QStringLiteral("Spot left"));
    EXPECT_EQ(fixture->effectOrder(), 7u);
    EXPECT_EQ(fixture->fixtureModelId(), before.at(source).model);
    EXPECT_TRUE(fixture->rdmUids().empty());
    EXPECT_TRUE(recordsOf(copy).empty());
    EXPECT_EQ(groupMembers(group).size(), members + 1);
    std::set<std::pair<qreal, qreal>> points;
    for (auto id = copies.find_first(); id != bitvector::npos; id = copies.find_next(id)) {
        EXPECT_EQ(locationOf(id).spaceId, b);
        points.emplace(locationOf(id).position.x(), locationOf(id).position.y());
    }
    EXPECT_EQ(points, (std::set<std::pair<qreal, qreal>>{{106, -194}, {131, -159}}));
    std::vector<std::size_t> copyIds;
    for (auto id = copies.find_first(); id != bitvector::npos; id = copies.find_next(id))
        copyIds.push_back(id);
    EXPECT_EQ(selected(4), copyIds);

    const auto after = fixtures();
    const auto placedAfter = instances();
    undo();
    EXPECT_EQ(fixtures(), before);
    EXPECT_EQ(groupMembers(group).size(), members);
    EXPECT_TRUE(selected(4).empty());
    redo();
    EXPECT_EQ(fixtures(), after);
    EXPECT_EQ(instances(), placedAfter);
    EXPECT_TRUE(selected(4).empty()) << "only the first execution selects the copies";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(CopyFixtureInstances, CopiesTakeTheNextFreeNumberAboveTheSourceOrTheLowestFree)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(create(key, {QPoint(0, 0), QPoint(10, 0), QPoint(20, 0), QPoint(30, 0),
                             QPoint(40, 0), QPoint(50, 0)}));
    processEvents();
    std::map<std::uint32_t, std::uint32_t> byNumber;
    for (const auto& [id, state] : fixtures())
        byNumber[state.number] = id;
    // 2 and 7 free, 6 taken: the copy of 5 takes 7, the next free number above its source's.
    renumber(byNumber[2], 30);
    ASSERT_TRUE(pushCommand<CopyFixtureInstanceCommand>(instanceSet({instanceOf(byNumber[5])}),
                                                        spaceId, QPointF(0, 10)));
    EXPECT_EQ(numberOf(*ownersOf(lastCopy().instanceIds()).begin()), 7u);
    undo();
    // At the top of the number range nothing above is free: the lowest free number serves.
    const auto top = std::uint32_t(UsageTracker::nextFreeId(2, 0, false));
    renumber(byNumber[3], top);
    ASSERT_TRUE(pushCommand<CopyFixtureInstanceCommand>(instanceSet({instanceOf(byNumber[3])}),
                                                        spaceId, QPointF(0, 10)));
    EXPECT_EQ(numberOf(*ownersOf(lastCopy().instanceIds()).begin()), 2u);
}

TEST_F(CopyFixtureInstances, WithoutFreeNumbersAFixtureWithoutCopyLeavesItsInstancesUncopied)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(create(key, {QPoint(0, 0), QPoint(10, 0)}));
    processEvents();
    const bitvector sources = lastCreation().createdFixtureIds();
    const std::uint32_t first = sources.find_first();
    const std::uint32_t second = sources.find_next(first);
    // Every fixture number but one in use.
    {
        Archive::EditTransaction transaction(project->databaseId());
        std::vector<std::uint32_t> claimed;
        for (std::int64_t n = UsageTracker::nextFreeId(2, 0, true);
             n > 0 && claimed.size() < 1000000; n = UsageTracker::nextFreeId(2, 0, true)) {
            UsageTracker::claimId(2, std::uint32_t(n), false);
            claimed.push_back(std::uint32_t(n));
        }
        ASSERT_FALSE(claimed.empty());
        UsageTracker::releaseId(2, claimed.back());
        transaction.commit();
    }
    const auto before = fixtures();
    ASSERT_TRUE(pushCommand<CopyFixtureInstanceCommand>(
        instanceSet({instanceOf(first), instanceOf(second)}), spaceId, QPointF(0, 10)));
    const bitvector copies = lastCopy().instanceIds();
    ASSERT_EQ(copies.count(), 1u) << "the second fixture got no copy, nor do its instances";
    EXPECT_EQ(fixtures().size(), before.size() + 1);
    const std::uint32_t copy = *ownersOf(copies).begin();
    EXPECT_TRUE(exists(copy));
    EXPECT_EQ(instances().size(), 3u);
}

TEST_F(CopyFixtureInstances, CapacityIsCheckedForInstancesThenFixtures)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(create(key, {QPoint(0, 0)}));
    processEvents();
    const bitvector source =
        instanceSet({instanceOf(lastCreation().createdFixtureIds().find_first())});
    const std::uint32_t modelId = UsageTracker::findFixtureModel(key);
    {
        // No fixture id left.
        Archive::EditTransaction transaction(project->databaseId());
        for (std::uint64_t n = PendaxOperations::remainingCapacity(2); n > 0; --n)
            PendaxOperations::createFixture(modelId);
        transaction.commit();
    }
    EXPECT_FALSE(pushCommand<CopyFixtureInstanceCommand>(source, spaceId, QPointF(0, 10)));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("fixture"))) << "the fixtures' message";
    EXPECT_FALSE(ui.messages[0].text.contains(QStringLiteral("instance")));
    {
        // No instance id left either: the instances are checked first.
        Archive::EditTransaction transaction(project->databaseId());
        FixtureInstanceSettings settings;
        settings.spaceId = spaceId;
        const std::uint32_t owner = lastCreation().createdFixtureIds().find_first();
        for (std::uint64_t n = PendaxOperations::remainingCapacity(4); n > 0; --n)
            PendaxOperations::createFixtureInstance(owner, QPointF(), settings);
        transaction.commit();
    }
    EXPECT_FALSE(pushCommand<CopyFixtureInstanceCommand>(source, spaceId, QPointF(0, 10)));
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[1].text.contains(QStringLiteral("instance")))
        << ui.messages[1].text.toStdString();
}

} // namespace
