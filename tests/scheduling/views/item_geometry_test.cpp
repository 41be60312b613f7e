// View transform and item geometry: the stored transform and its derived values, the body
// origin, the item under a point for stretched and fixed-thickness stacks, the item margin
// zones at the ends of an occurrence's pieces, and the near-cell queries.
#include "item_cache_fixture.h"

#include "scheduling/views/item_geometry.h"

#include <climits>

#include <gtest/gtest.h>

using namespace Scheduling;
using namespace Scheduling::Views;

namespace ItemGeometryTests {

TEST(ViewTransformTest, FreshRecordAndDerivedValues)
{
    ViewTransform t;
    EXPECT_EQ(t.cellSize, QSizeF(1, 1));
    EXPECT_EQ(t.orientation, 2);
    EXPECT_EQ(t.stretchItems, 1);
    EXPECT_EQ(t.effectiveVisibleItemCount(), 2147483647);
    t.setVisibleItemCount(3);
    EXPECT_EQ(t.effectiveVisibleItemCount(), 3);
    t.invalidateVisibleItemCount();
    EXPECT_EQ(t.effectiveVisibleItemCount(), INT_MAX);

    t.setTransform(QTransform::fromScale(20, 2).translate(-5, -100));
    EXPECT_EQ(t.cellSize, QSizeF(20, 2));
    EXPECT_EQ(t.scrollOffset(), QPoint(100, 200));
    EXPECT_EQ(t.inverse.map(QPointF(0, 0)), QPointF(5, 100));
    EXPECT_DOUBLE_EQ(t.withoutVerticalScroll().dy(), 0.0);
    EXPECT_DOUBLE_EQ(t.withoutVerticalScroll().dx(), -100.0);
    EXPECT_DOUBLE_EQ(t.withoutHorizontalScroll().dx(), 0.0);

    t.viewMargins = QMargins(3, 4, 5, 6);
    t.headerExtents = QSize(40, 30);
    t.setViewportRect(QRect(0, 0, 500, 400));
    EXPECT_EQ(t.viewportSize, QSize(500, 400));
    EXPECT_EQ(t.bodyOrigin(), QPoint(43, 34));
    EXPECT_EQ(t.bodyBottomRight(), QPoint(495, 394));
    t.itemMargins = {1, 2, 3, 4};
    EXPECT_DOUBLE_EQ(t.laneExtent(1), 16.0);
    EXPECT_DOUBLE_EQ(t.laneExtent(2), -4.0);
}

TEST(ViewTransformTest, AnEqualTransformChangesNothing)
{
    ViewTransform t;
    t.setTransform(QTransform::fromScale(2, 3));
    t.inverse = QTransform::fromScale(7, 7);
    t.cellSize = QSizeF(9, 9);
    t.setTransform(QTransform::fromScale(2, 3));
    EXPECT_EQ(t.inverse, QTransform::fromScale(7, 7));
    EXPECT_EQ(t.cellSize, QSizeF(9, 9));
}

// A column view: one lane of 100 pixels across, one pixel per minute.
class StretchedGeometryTest : public ::testing::Test
{
protected:
    StretchedGeometryTest()
    {
        transform->setTransform(QTransform::fromScale(100, 1));
        transform->itemSpacing = 10;
        cache.reset(columnLayout(2));
        cache.addItem(day.item(0, 600, 700, 1));
        cache.addItem(day.item(0, 630, 700, 2));
    }

    Item* item(int index) const { return cache.allItems()[index].get(); }

    std::shared_ptr<ViewTransform> transform = std::make_shared<ViewTransform>();
    DayOccurrences day;
    ItemCache cache;
    ItemGeometry geometry{transform, &cache};
};

TEST_F(StretchedGeometryTest, GapBetweenStretchedItemsHitsNothing)
{
    EXPECT_DOUBLE_EQ(geometry.stretchThickness(2).first, 45.0);
    EXPECT_EQ(geometry.stretchThickness(2).second, 1);
    EXPECT_EQ(geometry.itemAt(QPointF(40, 650.5)), item(0));
    EXPECT_EQ(geometry.itemAt(QPointF(50, 650.5)), nullptr);
    EXPECT_EQ(geometry.itemAt(QPointF(60, 650.5)), item(1));
    EXPECT_EQ(geometry.itemAt(QPointF(40, 610.5)), item(0));
    EXPECT_EQ(geometry.itemAt(QPointF(60, 610.5)), nullptr);
}

TEST_F(StretchedGeometryTest, TheLogicalOriginHitsNothing)
{
    cache.addItem(day.item(1, 0, 60, 3));
    transform->headerExtents = QSize(30, 20);
    EXPECT_EQ(geometry.itemAt(QPointF(30, 20)), nullptr);
    EXPECT_EQ(geometry.itemAt(QPointF(30, 50)), nullptr);
    EXPECT_EQ(geometry.itemAt(QPointF(170, 50)), cache.allItems()[2].get());
    geometry.setItemCache(nullptr);
    EXPECT_EQ(geometry.itemAt(QPointF(170, 50)), nullptr);
}

TEST_F(StretchedGeometryTest, DisabledItemsAreNotEnabledItems)
{
    item(0)->enabled = false;
    EXPECT_EQ(geometry.itemAt(QPointF(40, 650)), item(0));
    EXPECT_EQ(geometry.enabledItemAt(QPoint(40, 650)), nullptr);
    EXPECT_EQ(geometry.enabledItemAt(QPoint(60, 650)), item(1));
}

TEST_F(StretchedGeometryTest, FixedThicknessStacksFromTheLaneStart)
{
    transform->stretchItems = 0;
    transform->itemThickness = 20;
    EXPECT_EQ(geometry.itemAt(QPointF(10, 650.5)), item(0));
    EXPECT_EQ(geometry.itemAt(QPointF(25, 650.5)), nullptr);
    EXPECT_EQ(geometry.itemAt(QPointF(40, 650.5)), item(1));
    EXPECT_EQ(geometry.itemAt(QPointF(70, 650.5)), nullptr);
    // Three items of 20 plus gaps fit 100 pixels: a visible count keeps the slots that fit.
    transform->setVisibleItemCount(2);
    EXPECT_EQ(geometry.itemAt(QPointF(40, 650.5)), item(1));
}

TEST_F(StretchedGeometryTest, NearCellQueries)
{
    EXPECT_EQ(geometry.cellSpan(0, QPoint(0, 600)), std::make_pair(QPoint(0, 600), QPoint(0, 600)));
    EXPECT_EQ(geometry.itemsStartingNear(0, QPoint(0, 600)), (std::vector<Item*>{item(0)}));
    EXPECT_EQ(geometry.itemsStartingNear(30, QPoint(0, 600)),
              (std::vector<Item*>{item(0), item(1)}));
    EXPECT_EQ(geometry.itemsEndingNear(1, QPoint(0, 701)), (std::vector<Item*>{item(0), item(1)}));
    EXPECT_TRUE(geometry.itemsEndingNear(0, QPoint(0, 699)).empty());
}

struct ZoneCase
{
    int partKind;
    double x; // pixels into the row, cells of 100 pixels from column 2
    bool hits;
};

// A grid view: one week row of cells 100 x 50 with 5-pixel item margins on the left and right;
// the item covers columns 2 to 4 of row 1.
class MarginZoneTest : public ::testing::TestWithParam<ZoneCase>
{
};

TEST_P(MarginZoneTest, EndMarginsHitOnlyWhereTheOccurrenceContinues)
{
    const ZoneCase& c = GetParam();
    auto transform = std::make_shared<ViewTransform>();
    transform->orientation = 1;
    transform->setTransform(QTransform::fromScale(100, 50));
    transform->itemMargins = {5, 0, 5, 0};
    DayOccurrences day;
    ItemCache cache;
    cache.reset(ViewLayout{QSize(7, 6), 1, 6});
    auto item = std::make_unique<Item>(QPoint(2, 1), 3, day.occurrence(0, 60, 1));
    item->partKind = c.partKind;
    Item* raw = item.get();
    cache.addItem(std::move(item));
    ItemGeometry geometry(transform, &cache);
    EXPECT_EQ(geometry.itemAt(QPointF(200 + c.x, 75)), c.hits ? raw : nullptr);
    EXPECT_EQ(geometry.itemAt(QPointF(200 + c.x, 50.5)), c.hits ? raw : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Zones, MarginZoneTest,
                         ::testing::Values(ZoneCase{Single, 2, false}, ZoneCase{First, 2, false},
                                           ZoneCase{Middle, 2, true}, ZoneCase{Last, 2, true},
                                           ZoneCase{FullSpan, 2, false}, ZoneCase{Single, 50, true},
                                           ZoneCase{Single, 102, true}, ZoneCase{Single, 198, true},
                                           ZoneCase{Single, 298, false}, ZoneCase{Last, 298, false},
                                           ZoneCase{First, 298, true},
                                           ZoneCase{Middle, 298, true}));

} // namespace ItemGeometryTests
