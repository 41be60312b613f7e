// Mouse area guides: the guide's state word and signals, the cache's ids with reuse and
// capacity, the area that refuses, deletes and rescales guides, the proxy that destroys what
// it refuses, and the geometry that finds and paints guides in viewport pixels.
#include "scheduling/views/guide_geometry.h"
#include "scheduling/views/identity_mouse_area_guide_cache_proxy.h"
#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/mouse_area_guide_cache.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStyle>

#include <gtest/gtest.h>

using namespace Scheduling;

namespace GuideTests {

namespace {

std::unique_ptr<MouseAreaGuide> horizontal(int y)
{
    return std::make_unique<MouseAreaGuide>(y, 1);
}

std::unique_ptr<MouseAreaGuide> vertical(int x)
{
    return std::make_unique<MouseAreaGuide>(x, 2);
}

} // namespace

TEST(MouseAreaGuideTest, StateWordAndSignals)
{
    MouseAreaGuide guide(10, 1);
    EXPECT_EQ(guide.state(), std::uint32_t(QStyle::State_Enabled));
    EXPECT_EQ(guide.id(), -1);
    QSignalSpy state(&guide, &MouseAreaGuide::stateChanged);
    QSignalSpy dragging(&guide, &MouseAreaGuide::draggingChanged);
    QSignalSpy moved(&guide, &MouseAreaGuide::positionChanged);
    guide.setHovered(true);
    guide.setHovered(true);
    guide.setSelected(true);
    guide.setDragging(true);
    EXPECT_EQ(state.count(), 3);
    EXPECT_EQ(dragging.count(), 1);
    EXPECT_TRUE(guide.isHovered() && guide.isSelected() && guide.isDragging());
    guide.setPosition(10);
    guide.setPosition(12);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.first(), (QVariantList{10, 12}));

    state.clear();
    dragging.clear();
    guide.setInteractive(false);
    EXPECT_EQ(state.count(), 1);
    ASSERT_EQ(dragging.count(), 1);
    EXPECT_FALSE(dragging.first().first().toBool());
    EXPECT_EQ(guide.state(), std::uint32_t(QStyle::State_Enabled));
    guide.setSelected(true);
    guide.setDragging(true);
    EXPECT_EQ(state.count(), 1) << "a guide that is not interactive ignores the mouse states";
    guide.setEnabled(false);
    EXPECT_EQ(state.count(), 2);
}

TEST(MouseAreaGuideCacheTest, IdsAreTheLowestFreeAndReused)
{
    IdentityMouseAreaGuideCacheProxy proxy;
    EXPECT_EQ(proxy.capacity(), 20);
    for (int i = 0; i < 20; ++i) {
        auto guide = horizontal(i);
        EXPECT_EQ(proxy.addGuide(guide), i);
    }
    auto extra = horizontal(5);
    QPointer<MouseAreaGuide> watched = extra.get();
    EXPECT_EQ(proxy.addGuide(extra), -1);
    EXPECT_TRUE(watched.isNull()) << "the proxy destroys a guide it refuses";

    MouseAreaGuide* four = proxy.guide(4);
    std::unique_ptr<MouseAreaGuide> three = proxy.takeGuide(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->id(), -1);
    EXPECT_EQ(proxy.count(), 19);
    EXPECT_EQ(proxy.guide(3), nullptr);
    EXPECT_EQ(proxy.takeGuide(3), nullptr);
    EXPECT_EQ(proxy.takeGuide(-1), nullptr);
    auto next = vertical(7);
    EXPECT_EQ(proxy.addGuide(next), 3);
    EXPECT_EQ(proxy.guide(4), four);
    EXPECT_EQ(four->id(), 4);
}

TEST(MouseAreaGuideCacheTest, RelaysCarryTheIdUntilTheGuideIsTaken)
{
    MouseAreaGuideCache cache(4);
    QSignalSpy added(&cache, &MouseAreaGuideCache::guideAdded);
    QSignalSpy moved(&cache, &MouseAreaGuideCache::positionChanged);
    QSignalSpy state(&cache, &MouseAreaGuideCache::stateChanged);
    QSignalSpy removed(&cache, &MouseAreaGuideCache::guideRemoved);
    auto a = horizontal(1);
    auto b = horizontal(2);
    cache.addGuide(a);
    cache.addGuide(b);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(added.count(), 2);
    cache.guide(1)->setPosition(30);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.first(), (QVariantList{1, 2, 30}));
    EXPECT_DOUBLE_EQ(cache.exactPosition(1), 30.0);
    auto taken = cache.takeGuide(1);
    taken->setHovered(true);
    EXPECT_EQ(state.count(), 0);
    EXPECT_EQ(removed.count(), 1);

    auto c = horizontal(3);
    auto d = horizontal(4);
    cache.addGuide(c);
    cache.addGuide(d);
    removed.clear();
    cache.setCapacity(2);
    EXPECT_EQ(cache.capacity(), 2);
    EXPECT_EQ(cache.count(), 2);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().first().toInt(), 2);
}

TEST(MouseAreaGuideCacheTest, TheAreaRefusesDeletesAndRescales)
{
    MouseAreaGuideCache cache(20);
    auto refusedLater = horizontal(500);
    EXPECT_EQ(cache.addGuide(refusedLater), 0) << "an unset area accepts any position";
    auto onEdge = horizontal(400);
    auto inside = horizontal(101);
    auto column = vertical(250);
    auto negative = horizontal(-5);
    cache.addGuide(onEdge);
    cache.addGuide(inside);
    cache.addGuide(column);
    cache.addGuide(negative);
    QSignalSpy removed(&cache, &MouseAreaGuideCache::guideRemoved);
    QSignalSpy moved(&cache, &MouseAreaGuideCache::positionChanged);

    cache.setAreaSize(QSize(300, 400));
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(cache.guide(0), nullptr);
    EXPECT_EQ(cache.guide(1), nullptr);
    EXPECT_NE(cache.guide(2), nullptr);
    EXPECT_NE(cache.guide(3), nullptr);
    EXPECT_NE(cache.guide(4), nullptr);
    EXPECT_EQ(cache.count(), 3);

    auto outside = horizontal(500);
    EXPECT_EQ(cache.addGuide(outside), -1);
    EXPECT_NE(outside, nullptr) << "the cache leaves a refused guide with its caller";

    cache.setAreaSize(QSize(300, 600));
    EXPECT_EQ(cache.guide(2)->position(), 152);
    EXPECT_DOUBLE_EQ(cache.exactPosition(2), 151.5);
    EXPECT_EQ(cache.guide(3)->position(), 250);
    cache.setAreaSize(QSize(600, 400));
    EXPECT_EQ(cache.guide(2)->position(), 101);
    EXPECT_EQ(cache.guide(3)->position(), 500);
    EXPECT_EQ(cache.guide(4)->position(), -5);
    EXPECT_EQ(moved.count(), 0);
}

TEST(MouseAreaGuideCacheTest, AnEmptyAreaDoesNotLoseTheGuides)
{
    MouseAreaGuideCache cache(2);
    cache.setAreaSize(QSize(100, 0));
    auto guide = vertical(50);
    cache.addGuide(guide);
    cache.setAreaSize(QSize(100, 100));
    cache.setAreaSize(QSize(0, 100));
    cache.setAreaSize(QSize(200, 100));
    EXPECT_EQ(cache.guide(0)->position(), 0);
    cache.setAreaSize(QSize(-1, -1));
    EXPECT_EQ(cache.areaSize(), QSize(-1, -1));
}

class GuideGeometryTest : public ::testing::Test
{
protected:
    GuideGeometryTest()
    {
        transform->headerExtents = QSize(40, 20);
        transform->setTransform(QTransform::fromTranslate(-10.7, -100.2));
    }

    int add(std::unique_ptr<MouseAreaGuide> guide) { return proxy.addGuide(guide); }

    std::shared_ptr<ViewTransform> transform = std::make_shared<ViewTransform>();
    IdentityMouseAreaGuideCacheProxy proxy;
    Views::GuideGeometry geometry{transform, &proxy};
};

// Content y 200 lies at viewport y 20 - 100 + 200 = 120; content x 100 at 40 - 10 + 100 = 130.
TEST_F(GuideGeometryTest, HorizontalGuidesWinThenTheSmallerPosition)
{
    const int column = add(vertical(100));
    const int lower = add(horizontal(205));
    const int upper = add(horizontal(200));
    EXPECT_EQ(geometry.guideAt(QPointF(130, 124), 10), proxy.guide(upper));
    EXPECT_EQ(geometry.guideAt(QPointF(131, 134), 10), proxy.guide(lower));
    EXPECT_EQ(geometry.guideAt(QPointF(131, 200), 10), proxy.guide(column));
    EXPECT_EQ(geometry.guideAt(QPointF(140, 200), 10), proxy.guide(column));
    EXPECT_EQ(geometry.guideAt(QPointF(140.5, 200), 10), nullptr);
}

TEST_F(GuideGeometryTest, HiddenGuidesAreNeitherFoundNorPainted)
{
    const int hidden = add(horizontal(200));
    const int inert = add(horizontal(210));
    const int disabled = add(horizontal(220));
    proxy.guide(hidden)->setVisible(false);
    proxy.guide(inert)->setInteractive(false);
    proxy.guide(disabled)->setEnabled(false);
    EXPECT_EQ(geometry.guideAt(QPointF(100, 120), 10), nullptr);
    EXPECT_EQ(geometry.guideAt(QPointF(100, 130), 10), nullptr);
    EXPECT_EQ(geometry.guideAt(QPointF(100, 140), 10), nullptr);
    EXPECT_EQ(geometry.interactiveGuide(inert), nullptr);

    const std::vector<GuideLine> lines = geometry.guideLinesIn(QRectF(0, 0, 300, 135));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].guide, proxy.guide(inert));
    EXPECT_EQ(lines[0].line, QLineF(0, 130, 300, 130));
}

TEST_F(GuideGeometryTest, VerticalLinesSpanTheRectangle)
{
    add(vertical(100));
    add(vertical(400));
    const std::vector<GuideLine> lines = geometry.guideLinesIn(QRectF(100, 50, 100, 60));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, QLineF(130, 50, 130, 110));
}

} // namespace GuideTests
