// Space outlines, containment, reshape validation, enclosed children and content bounds, on a
// project database with nested spaces (rectangles, a polygon, a bow tie) holding instances,
// scenes and stations.
#include "space_test_database.h"

#include "operations/space_geometry.h"
#include "operations/space_shapes.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using PendaxOperations::childSpacesInside;
using PendaxOperations::polygonContains;
using PendaxOperations::spaceContainsPoint;
using PendaxOperations::spaceContentBounds;
using PendaxOperations::validateSpaceMove;
using PendaxOperations::SpaceShapes::isValidSpaceShape;
using PendaxOperations::SpaceShapes::pointInShapePredicate;
using PendaxOperations::SpaceShapes::polygonEdges;
using SpaceTest::idsOf;
using SpaceTest::rectangleOutline;

QPolygonF polygonOf(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

// The five points of a 10 x 10 square starting at the top-right corner.
QPolygonF squareFromTopRight()
{
    return polygonOf({{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}});
}

QPolygonF bowTie()
{
    return polygonOf({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}});
}

QPolygonF triangle()
{
    return polygonOf({{0, 0}, {10, 0}, {0, 10}, {0, 0}});
}

TEST(SpaceShapesTest, RectangleAsQtBuildsItCountsItsEdgesAsInside)
{
    const auto inside = pointInShapePredicate(rectangleOutline(0, 0, 10, 10));
    EXPECT_TRUE(inside(QPointF(0, 0)));
    EXPECT_TRUE(inside(QPointF(10, 5)));
    EXPECT_TRUE(inside(QPointF(10, 10)));
    EXPECT_TRUE(inside(QPointF(5, 5)));
    EXPECT_FALSE(inside(QPointF(10.5, 5)));
    EXPECT_FALSE(inside(QPointF(-0.1, 5)));
}

TEST(SpaceShapesTest, RectangleStartingTopRightUsesTheOddEvenRule)
{
    const auto rectangleRule = pointInShapePredicate(rectangleOutline(0, 0, 10, 10));
    const auto oddEven = pointInShapePredicate(squareFromTopRight());
    const QPolygonF copy = squareFromTopRight();
    // The two rules part on the far edges; the odd-even rule is exactly Qt's.
    for (const QPointF point : {QPointF(10, 5), QPointF(5, 10), QPointF(10, 10), QPointF(5, 5)}) {
        EXPECT_EQ(oddEven(point), copy.containsPoint(point, Qt::OddEvenFill))
            << point.x() << "," << point.y();
        EXPECT_TRUE(rectangleRule(point));
    }
    EXPECT_FALSE(oddEven(QPointF(10, 5)));
}

TEST(SpaceShapesTest, PolygonEdgesLeaveOutTheClosingSegment)
{
    const auto edges = polygonEdges(triangle());
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(edges[0], QLineF(QPointF(0, 0), QPointF(10, 0)));
    EXPECT_EQ(edges[2], QLineF(QPointF(0, 10), QPointF(0, 0)));
    EXPECT_TRUE(polygonEdges(QPolygonF()).empty());
    EXPECT_TRUE(polygonEdges(polygonOf({{1, 1}})).empty());
}

struct ShapeCase
{
    const char* name;
    QPolygonF shape;
    bool valid;
};

TEST(SpaceShapesTest, UsableOutlines)
{
    const ShapeCase cases[] = {
        {"rectangle", rectangleOutline(0, 0, 10, 10), true},
        {"rectangle from top-right", squareFromTopRight(), true},
        {"triangle", triangle(), true},
        {"bow tie", bowTie(), false},
        {"points on a line", polygonOf({{0, 0}, {5, 5}, {10, 10}, {0, 0}}), false},
        {"tiny triangle", polygonOf({{0, 0}, {0.01, 0}, {0, 0.1}, {0, 0}}), false},
        {"twice-area just above the limit", polygonOf({{0, 0}, {0.0011, 0}, {0, 1}, {0, 0}}), true},
        {"empty", QPolygonF(), false},
        {"one point", polygonOf({{3, 3}}), false},
        {"all points equal", polygonOf({{3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}}), false},
        {"L-shape", polygonOf({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}, {0, 0}}), true},
    };
    for (const ShapeCase& c : cases)
        EXPECT_EQ(isValidSpaceShape(c.shape), c.valid) << c.name;
}

TEST(SpaceShapesTest, PolygonInsidePolygon)
{
    EXPECT_TRUE(polygonContains(rectangleOutline(0, 0, 10, 10), rectangleOutline(2, 2, 3, 3)));
    EXPECT_TRUE(polygonContains(rectangleOutline(0, 0, 10, 10), rectangleOutline(0, 0, 10, 10)));
    EXPECT_FALSE(polygonContains(rectangleOutline(0, 0, 10, 10), rectangleOutline(8, 8, 3, 3)));
    EXPECT_FALSE(polygonContains(rectangleOutline(0, 0, 10, 10), rectangleOutline(20, 0, 3, 3)));
}

class SpaceGeometryTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        // Root 0 (100 x 100) > 1 (40 x 40 at (10, 10)) > 2 (10 x 10 at (5, 5)); root 0 > 3, an
        // L-shaped polygon at (50, 50).
        edit([] {
            placeSpace(0, Archive::INVALID_OBJECT, rectangleOutline(0, 0, 100, 100));
            placeSpace(1, 0, rectangleOutline(0, 0, 40, 40), QPointF(10, 10));
            placeSpace(2, 1, rectangleOutline(0, 0, 10, 10), QPointF(5, 5));
            placeSpace(3, 0,
                       polygonOf({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}, {0, 0}}),
                       QPointF(50, 50));
        });
    }
};

TEST_F(SpaceGeometryTest, OutlinesInTheirFrames)
{
    const auto child = space(2);
    EXPECT_EQ(PendaxOperations::spacePolygon(*child), rectangleOutline(0, 0, 10, 10));
    EXPECT_EQ(PendaxOperations::spacePolygonInParent(*child), rectangleOutline(5, 5, 10, 10));
    EXPECT_EQ(PendaxOperations::spaceOutlineBounds(*space(3)), QRectF(0, 0, 40, 40));
}

TEST_F(SpaceGeometryTest, ContainsPointByIdInTheSpaceFrame)
{
    EXPECT_TRUE(spaceContainsPoint(QPointF(40, 40), 1u));
    EXPECT_FALSE(spaceContainsPoint(QPointF(41, 40), 1u));
    EXPECT_TRUE(spaceContainsPoint(QPointF(5, 30), 3u));
    EXPECT_FALSE(spaceContainsPoint(QPointF(30, 30), 3u));
    EXPECT_FALSE(spaceContainsPoint(QPointF(1, 1), 17u));
}

TEST_F(SpaceGeometryTest, ReshapeOfRootChecksNoParent)
{
    // The root may grow far beyond anything; only its children and contents count.
    EXPECT_TRUE(validateSpaceMove(*space(0), rectangleOutline(-500, -500, 2000, 2000), QPointF()));
    EXPECT_FALSE(validateSpaceMove(*space(0), rectangleOutline(0, 0, 30, 30), QPointF()));
}

struct MoveCase
{
    const char* name;
    QPolygonF outline;
    QPointF position;
    bool allowed;
};

TEST_F(SpaceGeometryTest, ReshapeChecksShapeParentAndChildren)
{
    const MoveCase cases[] = {
        {"unchanged", rectangleOutline(0, 0, 40, 40), QPointF(10, 10), true},
        {"bow tie", bowTie(), QPointF(10, 10), false},
        {"flat", polygonOf({{0, 0}, {40, 0}, {80, 0}, {0, 0}}), QPointF(10, 10), false},
        {"leaves the parent", rectangleOutline(0, 0, 40, 40), QPointF(70, 10), false},
        {"drops its child", rectangleOutline(0, 0, 40, 4), QPointF(10, 10), false},
        {"child still inside", rectangleOutline(0, 0, 20, 20), QPointF(10, 10), true},
        {"triangle holding the child", triangle().translated(0, 0), QPointF(10, 10), false},
    };
    for (const MoveCase& c : cases)
        EXPECT_EQ(validateSpaceMove(*space(1), c.outline, c.position), c.allowed) << c.name;
}

TEST_F(SpaceGeometryTest, ReshapeChecksContentsInOrderAndIgnoresTheOffScene)
{
    edit([] {
        placeInstance(2, QPointF(2, 2));
        placeScene(2, QPointF(8, 8), Scene::Off);
    });
    const QPolygonF small = rectangleOutline(0, 0, 5, 5);
    EXPECT_TRUE(validateSpaceMove(*space(2), small, QPointF(5, 5)));

    const struct
    {
        std::uint8_t type;
        bool allowed;
    } sceneCases[] = {{Scene::Static, false}, {Scene::Dynamic, false}, {Scene::Timeline, false}};
    for (const auto& c : sceneCases) {
        std::uint32_t id = 0;
        edit([&] { id = placeScene(2, QPointF(7, 7), c.type); });
        EXPECT_EQ(validateSpaceMove(*space(2), small, QPointF(5, 5)), c.allowed) << int(c.type);
        edit([&] {
            UsageTracker::moveObjectToSpace(48, id, 2, Archive::INVALID_OBJECT);
            Archive::removeObject(48, Archive::findCurrentObject(48, id));
        });
    }
    EXPECT_TRUE(validateSpaceMove(*space(2), small, QPointF(5, 5)));
    edit([] { placeStation(2, QPointF(6, 1)); });
    EXPECT_FALSE(validateSpaceMove(*space(2), small, QPointF(5, 5)));
}

TEST_F(SpaceGeometryTest, MissingObjectsNeverBlock)
{
    edit([] {
        UsageTracker::moveObjectToSpace(48, 77, Archive::INVALID_OBJECT, 2);
        UsageTracker::moveObjectToSpace(50, 12, Archive::INVALID_OBJECT, 2);
    });
    EXPECT_TRUE(validateSpaceMove(*space(2), rectangleOutline(0, 0, 1, 1), QPointF(5, 5)));
}

TEST_F(SpaceGeometryTest, ChildSpacesInsideTheShapeSeePendingEdits)
{
    EXPECT_EQ(idsOf(childSpacesInside(0, rectangleOutline(0, 0, 60, 60))),
              (std::set<std::uint32_t>{1}));
    EXPECT_EQ(idsOf(childSpacesInside(0, rectangleOutline(0, 0, 100, 100))),
              (std::set<std::uint32_t>{1, 3}));
    const bitvector none = childSpacesInside(0, rectangleOutline(95, 0, 2, 2));
    EXPECT_EQ(none.size(), 30u);
    EXPECT_TRUE(none.none());

    Archive::EditTransaction transaction(dbId);
    Archive::ObjectPtr<Space>::edit(1)->setLocation(SpaceLocation(0, QPointF(55, 55)));
    EXPECT_EQ(idsOf(childSpacesInside(0, rectangleOutline(0, 0, 60, 60))),
              (std::set<std::uint32_t>{}));
}

TEST_F(SpaceGeometryTest, ContentBoundsCoverEverythingPlaced)
{
    edit([] {
        placeInstance(1, QPointF(-3, 4));
        placeScene(1, QPointF(30, 2), Scene::Static);
        placeScene(1, QPointF(500, 500), Scene::Off);
        placeStation(1, QPointF(1, 38));
    });
    // Child 2 lies at (5, 5) with a 10 x 10 outline: its bounds reach (15, 15).
    EXPECT_EQ(spaceContentBounds(1), QRectF(QPointF(-3, 2), QPointF(30, 38)));
}

TEST_F(SpaceGeometryTest, ContentBoundsOfAnEmptySpace)
{
    const QRectF bounds = spaceContentBounds(2);
    EXPECT_EQ(bounds.x(), DBL_MAX);
    EXPECT_EQ(bounds.y(), DBL_MAX);
    EXPECT_EQ(bounds.width(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(bounds.height(), -std::numeric_limits<double>::infinity());
}

} // namespace
