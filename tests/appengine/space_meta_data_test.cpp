// Space display data: depths and ancestor colours, which changes re-sort and which recolour,
// unknown spaces, dependent sub-spaces and the palette's colour for a transparent space.
#include "operations/space_test_database.h"

#include "appengine/space_meta_data.h"
#include "appengine/style_hooks.h"

#include "archive/array_change.h"

#include <QSignalSpy>

namespace SpaceMetaDataTest {

using SpaceTest::noSpace;
using SpaceTest::rectangleOutline;

class SpaceMetaDataTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    void TearDown() override
    {
        StyleHooks::installDisplayColour({});
        SpaceTest::ProjectDatabaseTest::TearDown();
    }

    // Root 0 (red); 1 (green, number 2) and 2 (blue, number 1) in it; 3 (white) in 1.
    void placeTree()
    {
        edit([] {
            placeColoured(0, noSpace, 0xFFFF0000, 0);
            placeColoured(1, 0, 0xFF00FF00, 2);
            placeColoured(2, 0, 0xFF0000FF, 1);
            placeColoured(3, 1, 0xFFFFFFFF, 1);
        });
        data.activateProject();
    }

    static void placeColoured(std::uint32_t id, std::uint32_t parent, std::uint32_t colour,
                              std::uint32_t number)
    {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setLocation(SpaceLocation(parent, QPointF()));
        space->setOutline(rectangleOutline(0, 0, 10, 10));
        space->setColour(colour);
        UserObjectId userId;
        userId.setNumber(number);
        space->setUserId(userId);
        Archive::addObject(45, id, space);
        UsageTracker::addSpace(*Archive::ConstObjectPtr<Space>::findCurrent(id));
    }

    // Edits the space and hands the change on, as the engine does after the commit.
    void changeSpace(std::uint32_t id, const std::function<void(Space&)>& change)
    {
        data.onSpacesChanged(SpaceTest::ProjectDatabaseTest::changeSpace(id, change));
    }

    SpaceMetaData data;
};

TEST_F(SpaceMetaDataTest, DepthAndAncestorColoursFromRootToParent)
{
    placeTree();
    EXPECT_EQ(data.depth(0), 1u);
    EXPECT_TRUE(data.ancestorColours(0).empty());
    EXPECT_EQ(data.depth(3), 3u);
    EXPECT_EQ(data.ancestorColours(3), (std::vector<QColor>{QColor(Qt::red), QColor(Qt::green)}));
    EXPECT_EQ(data.colour(3), QColor(Qt::white));
    // Pre-order by user number: 0, 2, 1, 3.
    EXPECT_EQ(data.orderKey(0), 0u);
    EXPECT_EQ(data.orderKey(2), 1u);
    EXPECT_EQ(data.orderKey(1), 2u);
    EXPECT_EQ(data.orderKey(3), 3u);
}

TEST_F(SpaceMetaDataTest, RenumberingReordersWithoutRecolouring)
{
    placeTree();
    QSignalSpy colours(&data, &SpaceMetaData::coloursChanged);
    QSignalSpy order(&data, &SpaceMetaData::orderChanged);
    changeSpace(1, [](Space& space) {
        UserObjectId userId = space.userId();
        userId.setNumber(0);
        space.setUserId(userId);
    });
    EXPECT_EQ(order.count(), 1);
    EXPECT_EQ(colours.count(), 0);
    EXPECT_EQ(data.orderKey(1), 1u);
    EXPECT_EQ(data.orderKey(3), 2u);
    EXPECT_EQ(data.orderKey(2), 3u);
}

TEST_F(SpaceMetaDataTest, RecolouringReachesTheDescendantsWithoutReordering)
{
    placeTree();
    QSignalSpy colours(&data, &SpaceMetaData::coloursChanged);
    QSignalSpy order(&data, &SpaceMetaData::orderChanged);
    changeSpace(1, [](Space& space) { space.setColour(0xFF808080); });
    EXPECT_EQ(colours.count(), 1);
    EXPECT_EQ(order.count(), 0);
    EXPECT_EQ(data.colour(1), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(data.ancestorColours(3).back(), QColor(0x80, 0x80, 0x80));
}

TEST_F(SpaceMetaDataTest, MovingBySetPositionEmitsNothing)
{
    placeTree();
    QSignalSpy colours(&data, &SpaceMetaData::coloursChanged);
    QSignalSpy order(&data, &SpaceMetaData::orderChanged);
    changeSpace(1, [](Space& space) { space.setLocation(SpaceLocation(0, QPointF(40, 40))); });
    changeSpace(1, [](Space& space) { space.setOutline(rectangleOutline(0, 0, 20, 20)); });
    EXPECT_EQ(colours.count() + order.count(), 0);
}

TEST_F(SpaceMetaDataTest, AddingAndRemovingEmitsBoth)
{
    placeTree();
    QSignalSpy colours(&data, &SpaceMetaData::coloursChanged);
    QSignalSpy order(&data, &SpaceMetaData::orderChanged);
    const auto removed = space(3);
    edit([&] {
        UsageTracker::removeSpace(*removed);
        Archive::removeObject(45, removed);
    });
    Archive::ArrayChange<Space> changes;
    changes.removed.push_back(removed);
    data.onSpacesChanged(changes);
    EXPECT_EQ(colours.count(), 1);
    EXPECT_EQ(order.count(), 1);
    EXPECT_EQ(data.depth(3), 0u);
}

TEST_F(SpaceMetaDataTest, AnUnknownSpaceAnswersTheDefaults)
{
    placeTree();
    for (std::uint32_t id : {9u, noSpace}) {
        EXPECT_FALSE(data.colour(id).isValid());
        EXPECT_TRUE(data.ancestorColours(id).empty());
        EXPECT_EQ(data.depth(id), 0u);
        EXPECT_EQ(data.orderKey(id), 30u);
        EXPECT_FALSE(data.hasDependentSubSpaces(id));
    }
    data.deactivateProject();
    EXPECT_EQ(data.depth(0), 0u);
}

TEST_F(SpaceMetaDataTest, OnlyDependentSubSpacesCount)
{
    placeTree();
    EXPECT_TRUE(data.hasDependentSubSpaces(0));
    EXPECT_TRUE(data.hasDependentSubSpaces(1));
    EXPECT_FALSE(data.hasDependentSubSpaces(2));
    changeSpace(3, [](Space& space) { space.setType(SpaceType::Independent); });
    EXPECT_FALSE(data.hasDependentSubSpaces(1));
}

TEST_F(SpaceMetaDataTest, TransparentIsAnsweredAsThePalettesColour)
{
    StyleHooks::installDisplayColour([](const QColor& colour) {
        return colour == QColor(Qt::transparent) ? QColor(Qt::yellow) : colour;
    });
    edit([] {
        placeColoured(0, noSpace, QColor(Qt::transparent).rgba(), 0);
        placeColoured(1, 0, 0xFF00FF00, 0);
    });
    data.activateProject();
    EXPECT_EQ(data.colour(0), QColor(Qt::yellow));
    EXPECT_EQ(data.ancestorColours(1), std::vector<QColor>{QColor(Qt::yellow)});
}

TEST_F(SpaceMetaDataTest, AParentChainWithoutRootEndsWithoutHanging)
{
    edit([] {
        placeColoured(0, noSpace, 0xFFFF0000, 0);
        placeColoured(4, 5, 0xFF00FF00, 0);
        placeColoured(5, 4, 0xFF0000FF, 0);
    });
    data.activateProject();
    EXPECT_LE(data.ancestorColours(4).size(), 30u);
    EXPECT_EQ(data.depth(0), 1u);
}

} // namespace SpaceMetaDataTest
