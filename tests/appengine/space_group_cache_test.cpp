// The cache of space groups over a project: records, lookups, member states, changes, the
// striped brush's colours and the defaults of unknown ids.
#include "operations/space_test_database.h"

#include "appengine/space_group_cache.h"
#include "appengine/style_hooks.h"

#include "model/group.h"

#include <QPalette>

namespace SpaceGroupCacheTest {

constexpr std::uint32_t noSpace = SpaceTest::noSpace;

bitvector idBits(std::size_t size, std::initializer_list<std::uint32_t> ids)
{
    bitvector bits(size);
    for (std::uint32_t id : ids)
        bits.set(id);
    return bits;
}

class SpaceGroupCacheTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        edit([] {
            placeSpace(0, noSpace, SpaceTest::rectangleOutline(0, 0, 100, 100));
            placeSpace(1, 0, SpaceTest::rectangleOutline(0, 0, 50, 50));
            placeSpace(2, 1, SpaceTest::rectangleOutline(0, 0, 10, 10));
        });
    }

    void TearDown() override
    {
        StyleHooks::installDisplayColour({});
        StyleHooks::installStripedBrush({});
        ProjectDatabaseTest::TearDown();
    }

    // Inside a transaction: a group with the members' fixture keys.
    static void putGroup(std::uint32_t id, Group::Kind kind, std::uint32_t space,
                         std::uint32_t rgba, std::initializer_list<std::uint32_t> fixtures)
    {
        auto group = Archive::ObjectPtr<Group>::create(kind);
        if (kind == Group::Space)
            group->setSpaceId(space);
        group->setColour(rgba);
        for (std::uint32_t fixture : fixtures)
            group->insertMember(FixOrGroupKey::fixture(fixture), -1);
        Archive::ObjectId objectId = id;
        Archive::addObject(5, objectId, group);
    }

    static Archive::ConstObjectPtr<Group> group(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<Group>::find(id);
    }

    SpaceGroupCache cache;
};

TEST_F(SpaceGroupCacheTest, UnknownIdsGiveTheDefaults)
{
    edit([] { putGroup(10, Group::Ordinary, noSpace, 0xFF112233u, {1, 2}); });
    cache.rebuild();
    EXPECT_EQ(cache.count(), 0u);
    for (Archive::ObjectId id : {Archive::ObjectId(10), Archive::ObjectId(99)}) {
        EXPECT_FALSE(cache.colour(id).isValid());
        EXPECT_EQ(cache.spaceId(id), -1);
        EXPECT_EQ(cache.spaceDepth(id), 0);
        EXPECT_EQ(cache.memberState(id, idBits(2000, {1})), int(Qt::Unchecked));
    }
    EXPECT_FALSE(cache.hasGroupForSpace(0));
    const bitvector groups = cache.groupsOfSpace(0);
    EXPECT_EQ(groups.size(), 1867u);
    EXPECT_TRUE(groups.none());
}

TEST_F(SpaceGroupCacheTest, RecordsOfSpaceGroups)
{
    edit([] {
        putGroup(20, Group::Space, 0, 0x80FF0000u, {3, 5});
        putGroup(21, Group::Space, 2, 0xFF00FF00u, {});
        putGroup(1866, Group::Space, 2, 0xFF0000FFu, {1999, 2500});
        putGroup(30, Group::Ordinary, noSpace, 0xFFFFFFFFu, {3});
    });
    cache.rebuild();
    EXPECT_EQ(cache.count(), 3u);
    EXPECT_EQ(cache.colour(20), QColor(255, 0, 0, 128));
    EXPECT_EQ(cache.spaceId(20), 0);
    EXPECT_EQ(cache.spaceId(21), 2);
    // Space 2 lies two parent steps below the root space 0.
    EXPECT_EQ(cache.spaceDepth(21) - cache.spaceDepth(20), 2);
    ASSERT_NE(cache.record(20), nullptr);
    EXPECT_EQ(cache.record(20)->members, idBits(2000, {3, 5}));
    EXPECT_EQ(cache.record(21)->members.size(), 0u);
    // Fixture 2500 lies beyond the 2000 member bits.
    EXPECT_EQ(cache.record(1866)->members, idBits(2000, {1999}));
    EXPECT_TRUE(cache.hasGroupForSpace(2));
    EXPECT_FALSE(cache.hasGroupForSpace(1));
    EXPECT_EQ(cache.groupsOfSpace(2), idBits(1867, {21, 1866}));
}

TEST_F(SpaceGroupCacheTest, MemberStates)
{
    edit([] {
        putGroup(20, Group::Space, 0, 0xFF000000u, {3, 5});
        putGroup(21, Group::Space, 1, 0xFF000000u, {});
    });
    cache.rebuild();
    struct Case
    {
        Archive::ObjectId group;
        bitvector ids;
        int state;
    };
    const Case cases[] = {
        {20, idBits(2000, {}), Qt::Checked},
        {20, idBits(10, {}), Qt::Checked},
        {20, idBits(2000, {3, 5}), Qt::Checked},
        {20, idBits(2000, {3}), Qt::Checked},
        {20, idBits(2000, {3, 4}), Qt::PartiallyChecked},
        {20, idBits(2000, {4}), Qt::Unchecked},
        {20, idBits(3000, {2500}), Qt::Unchecked},
        {20, idBits(3000, {3, 2500}), Qt::PartiallyChecked},
        {20, idBits(4, {3}), Qt::Checked},
        {21, idBits(2000, {}), Qt::Unchecked},
        {21, idBits(2000, {3}), Qt::Unchecked},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cache.memberState(c.group, c.ids), c.state) << c.group << " " << c.ids.count();
}

TEST_F(SpaceGroupCacheTest, RebuildTwiceKeepsOneRecordPerGroupAndKeepsOthers)
{
    edit([] { putGroup(20, Group::Space, 0, 0xFF000000u, {3}); });
    cache.rebuild();
    cache.rebuild();
    EXPECT_EQ(cache.count(), 1u);
    edit([] { Archive::removeObject(5, Archive::ConstObjectPtr<Archive::ObjectBase>(group(20))); });
    // A rebuild does not empty the map first.
    cache.rebuild();
    EXPECT_EQ(cache.count(), 1u);
    cache.clear();
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(SpaceGroupCacheTest, ChangesAddRefreshAndRemove)
{
    edit([] {
        putGroup(20, Group::Space, 0, 0xFF000000u, {3});
        putGroup(21, Group::Space, 1, 0xFF000000u, {4});
    });
    cache.rebuild();
    edit([] {
        putGroup(22, Group::Space, 2, 0xFF0000FFu, {7});
        Archive::ObjectPtr<Group> changed = Archive::editObject<Group>(20);
        changed->setColour(0xFF00FF00u);
        changed->insertMember(FixOrGroupKey::fixture(9), -1);
    });
    SpaceGroupCache::GroupChanges changes;
    changes.added = {group(22)};
    changes.changed = {group(20)};
    changes.removed = {21, 400};
    cache.applyChanges(changes);
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_EQ(cache.colour(20), QColor(0, 255, 0));
    EXPECT_EQ(cache.record(20)->members, idBits(2000, {3, 9}));
    EXPECT_EQ(cache.spaceId(22), 2);
    EXPECT_EQ(cache.spaceId(21), -1);
}

TEST_F(SpaceGroupCacheTest, ColoursPassThroughTheDisplayHookAndStripesMixWithAlternateBase)
{
    edit([] { putGroup(20, Group::Space, 0, 0xFF6496C8u, {}); }); // (100, 150, 200)
    cache.rebuild();
    StyleHooks::installDisplayColour([](const QColor& colour) { return colour.darker(200); });
    EXPECT_EQ(cache.colour(20), QColor(100, 150, 200).darker(200));
    StyleHooks::installDisplayColour({});

    struct BrushCall
    {
        int stripeSize = 0;
        QColor base;
        QColor stripe;
        qreal ratio = 0;
    } call;
    StyleHooks::installStripedBrush(
        [&call](int size, const QColor& base, const QColor& stripe, qreal ratio) {
            call = {size, base, stripe, ratio};
            return QBrush(Qt::red);
        });
    QPalette palette;
    palette.setColor(QPalette::AlternateBase, QColor(10, 20, 250));
    const QBrush brush = cache.stripedBrush(20, palette, 2.0);
    EXPECT_EQ(brush.color(), QColor(Qt::red));
    EXPECT_EQ(call.stripeSize, 4);
    EXPECT_EQ(call.base, QColor(100, 150, 200));
    // 0.33 x 100 + 0.67 x 10 = 39.7, 0.33 x 150 + 0.67 x 20 = 62.9, 0.33 x 200 + 0.67 x 250
    // = 233.5, each truncated.
    EXPECT_EQ(call.stripe, QColor(39, 62, 233));
    EXPECT_EQ(call.ratio, 2.0);
}

} // namespace SpaceGroupCacheTest
