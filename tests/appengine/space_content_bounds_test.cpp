// The canvas rectangle of what a space holds: nothing, one fixture, children and grandchildren.
#include "operations/space_test_database.h"

#include "appengine/space_content_bounds.h"

#include "operations/space_geometry.h"

#include <cmath>

namespace SpaceContentBoundsTest {

class SpaceContentBoundsTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    // The smallest canvas size the property model allows: the rounded-up right and bottom edges.
    static QSize canvasMinimum(const QRectF& rect)
    {
        return QSize(int(std::ceil(rect.left() + rect.width())),
                     int(std::ceil(rect.top() + rect.height())));
    }
};

TEST_F(SpaceContentBoundsTest, EmptySpaceGivesTheNullRectangle)
{
    edit([] { placeSpace(0, SpaceTest::noSpace, SpaceTest::rectangleOutline(0, 0, 500, 400)); });
    const QRectF rect = boundsToRect(PendaxOperations::spaceContentBounds(0));
    EXPECT_EQ(rect, QRectF(0, 0, 0, 0));
    EXPECT_TRUE(rect.isNull());
}

TEST_F(SpaceContentBoundsTest, OneFixtureIsAPointAndRoundsTheCanvasUp)
{
    edit([] {
        placeSpace(0, SpaceTest::noSpace, SpaceTest::rectangleOutline(0, 0, 500, 400));
        placeInstance(0, QPointF(120.4, 80.0));
    });
    const QRectF rect = boundsToRect(PendaxOperations::spaceContentBounds(0));
    EXPECT_EQ(rect.topLeft(), QPointF(120.4, 80.0));
    EXPECT_EQ(rect.width(), 0.0);
    EXPECT_EQ(rect.height(), 0.0);
    EXPECT_EQ(canvasMinimum(rect), QSize(121, 80));
}

TEST_F(SpaceContentBoundsTest, GrandchildrenCountOnlyThroughTheirParentsOutline)
{
    edit([] {
        placeSpace(0, SpaceTest::noSpace, SpaceTest::rectangleOutline(0, 0, 1000, 1000));
        // Child at (100, 50) with a 200 x 100 outline: (100, 50) to (300, 150) in the root.
        placeSpace(1, 0, SpaceTest::rectangleOutline(0, 0, 200, 100), QPointF(100, 50));
        // Its child and a fixture in it lie far out in the child's frame.
        placeSpace(2, 1, SpaceTest::rectangleOutline(0, 0, 10, 10), QPointF(700, 700));
        placeInstance(1, QPointF(900, 900));
        placeScene(0, QPointF(20, 400), Scene::Static);
    });
    EXPECT_EQ(boundsToRect(PendaxOperations::spaceContentBounds(0)),
              QRectF(QPointF(20, 50), QPointF(300, 400)));
}

} // namespace SpaceContentBoundsTest
