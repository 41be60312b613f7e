// The hover record: which setters signal, which keep the fixture bits, and how group changes
// and removals reach it.
#include "operations/space_test_database.h"

#include "appengine/item_under_mouse.h"

#include "archive/array_change.h"
#include "model/group.h"

#include <QSignalSpy>

namespace ItemUnderMouseTest {

class ItemUnderMouseTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    static void putGroup(std::uint32_t id, std::initializer_list<std::uint32_t> fixtures)
    {
        auto group = Archive::ObjectPtr<Group>::create(Group::Ordinary);
        for (std::uint32_t fixture : fixtures)
            group->insertMember(FixOrGroupKey::fixture(fixture), -1);
        Archive::ObjectId objectId = id;
        Archive::addObject(5, objectId, group);
    }

    static Archive::ConstObjectPtr<Group> group(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<Group>::find(id);
    }

    // The change record of an edit of the group.
    Archive::ArrayChange<Group> changeOf(std::uint32_t id, const std::function<void(Group&)>& edit)
    {
        Archive::ArrayChange<Group> change;
        const auto previous = group(id);
        this->edit([&] { edit(*Archive::editObject<Group>(id)); });
        change.changed.emplace_back(previous, group(id));
        return change;
    }

    ItemUnderMouse record;
    QSignalSpy changed{&record, &ItemUnderMouse::changed};
};

TEST_F(ItemUnderMouseTest, SettersSignalOnlyARealChange)
{
    record.setFixture(7);
    EXPECT_EQ(changed.count(), 1);
    record.setFixture(7);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(record.isHovered(7));
    EXPECT_FALSE(record.isHovered(8));
    EXPECT_FALSE(record.isHovered(-1));
    EXPECT_FALSE(record.isHovered(5000));
    // A scene keeps the fixture bits but answers no fixture as hovered.
    record.setScene(3);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(record.isHovered(7));
    EXPECT_TRUE(record.hoveredFixtures().test(7));
    EXPECT_EQ(record.sceneId(), 3);
    EXPECT_EQ(record.stationId(), -1);
    record.setStation(-1);
    EXPECT_EQ(record.kind(), -1);
    EXPECT_EQ(record.id(), -1);
    EXPECT_EQ(changed.count(), 3);
    record.clear();
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(record.hoveredFixtures().none());
    // Ids beyond the bit set are recorded but set no bit.
    record.setFixture(4000);
    EXPECT_EQ(record.id(), 4000);
    EXPECT_TRUE(record.hoveredFixtures().none());
}

TEST_F(ItemUnderMouseTest, AHoveredGroupHighlightsItsMembersAndFollowsTheirChanges)
{
    edit([] {
        putGroup(10, {1, 2});
        putGroup(11, {5});
    });
    record.setGroup(10);
    EXPECT_TRUE(record.isHovered(1));
    EXPECT_TRUE(record.isHovered(2));
    EXPECT_EQ(record.groupId(), 10);
    record.addGroupMembers(11);
    EXPECT_TRUE(record.isHovered(5));
    EXPECT_EQ(changed.count(), 1);

    // Another group's edit and a name-only edit of the hovered one change nothing.
    record.onGroupsChanged(
        changeOf(11, [](Group& g) { g.insertMember(FixOrGroupKey::fixture(6), -1); }));
    record.onGroupsChanged(changeOf(10, [](Group& g) { g.setUserName("Renamed"); }));
    EXPECT_EQ(changed.count(), 1);
    record.onGroupsChanged(
        changeOf(10, [](Group& g) { g.removeMember(FixOrGroupKey::fixture(1)); }));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(record.isHovered(1));
    EXPECT_TRUE(record.isHovered(2));
    EXPECT_FALSE(record.isHovered(5));

    Archive::ArrayChange<Group> removal;
    removal.removed.push_back(group(10));
    record.onGroupsChanged(removal);
    EXPECT_EQ(record.kind(), -1);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(record.hoveredFixtures().none());
}

TEST_F(ItemUnderMouseTest, AMissingGroupIsHoveredWithoutMembers)
{
    record.setGroup(99);
    EXPECT_EQ(record.groupId(), 99);
    EXPECT_TRUE(record.hoveredFixtures().none());
}

} // namespace ItemUnderMouseTest
