// The pixel grid's drawing and hit test: inner lines and inset cells of the grid, which edge a
// point picks (right over left and bottom over top on a narrow grid, 3 device pixels at any
// zoom), the glyph's angles, the cell colours a space gives, and the dimming outside the grid.
#include "plan/fixture_sampler_renderer.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

class FixtureSamplerRendererTest : public testing::Test
{
protected:
    // A grid of the rows and columns centred at (500, 400) in a space placed at (100, 100).
    void lay(std::uint16_t rows, std::uint16_t columns, const QSizeF& size, double angle = 0)
    {
        renderer.setSpaceTransform(QTransform::fromTranslate(100, 100));
        renderer.setGeometry(FixtureSamplerGeometry(QPointF(400, 300), size, angle),
                             FixtureSampler::Grid{rows, columns});
    }
    // A pointer move at the scene point, seen through a view zoomed by the scale.
    void hoverAt(const QPointF& scenePoint, double scale = 1.0)
    {
        view.resetTransform();
        view.scale(scale, scale);
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        event.setScenePos(scenePoint);
        event.setWidget(view.viewport());
        renderer.mouseMove(&event);
    }

    QGraphicsScene scene;
    QGraphicsView view{&scene};
    FixtureSamplerRenderer renderer{nullptr};
};

TEST_F(FixtureSamplerRendererTest, InnerLinesSplitTheGridIntoItsRowsAndColumns)
{
    lay(1, 1, QSizeF(300, 400));
    EXPECT_TRUE(renderer.gridLines().empty());
    lay(4, 3, QSizeF(300, 400));
    ASSERT_EQ(renderer.gridLines().size(), 5u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(renderer.gridLines()[std::size_t(i)],
                  QLineF(-150, -200 + 100 * (i + 1), 150, -200 + 100 * (i + 1)));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(renderer.gridLines()[std::size_t(3 + i)],
                  QLineF(-150 + 100 * (i + 1), -200, -150 + 100 * (i + 1), 200));
    EXPECT_EQ(renderer.cellSize(), QSizeF(100, 100));
}

TEST_F(FixtureSamplerRendererTest, OccupiedCellsAreInsetByAnEighthOfACell)
{
    lay(4, 3, QSizeF(300, 400));
    FixtureSamplerRenderer::Cells cells;
    for (const QPoint& key : {QPoint(2, 3), QPoint(0, 0), QPoint(3, 0), QPoint(0, 4)})
        cells[key] = {PixelOccupant{1, 1}};
    renderer.setOccupiedCells(cells);
    ASSERT_EQ(renderer.cellRects().size(), 2u) << "cells outside the grid are left out";
    EXPECT_EQ(renderer.cellRects()[0], QRectF(-150 + 12.5, -200 + 12.5, 75, 75));
    EXPECT_EQ(renderer.cellRects()[1], QRectF(-150 + 200 + 12.5, -200 + 300 + 12.5, 75, 75));
}

TEST_F(FixtureSamplerRendererTest, ThePointerPicksEdgesCornersAndTheInside)
{
    // The grid spans scene x 350 to 650 and y 200 to 600.
    lay(4, 3, QSizeF(300, 400));
    struct Case
    {
        QPointF at;
        double scale;
        int handle;
    };
    const Case cases[] = {
        {{500, 400}, 1, FixtureSamplerRenderer::Inside},
        {{650, 400}, 1, FixtureSamplerRenderer::Right},
        {{652.9, 400}, 1, FixtureSamplerRenderer::Right},
        {{653.1, 400}, 1, FixtureSamplerRenderer::NoHandle},
        {{350, 400}, 1, FixtureSamplerRenderer::Left},
        {{500, 200}, 1, FixtureSamplerRenderer::Top},
        {{500, 602}, 1, FixtureSamplerRenderer::Bottom},
        {{351, 201}, 1, FixtureSamplerRenderer::Top | FixtureSamplerRenderer::Left},
        {{649, 599}, 1, FixtureSamplerRenderer::Bottom | FixtureSamplerRenderer::Right},
        // Zoomed in four times, 3 device pixels are 0.75 plan units.
        {{650.7, 400}, 4, FixtureSamplerRenderer::Right},
        {{651, 400}, 4, FixtureSamplerRenderer::NoHandle},
        // Zoomed out, 3 device pixels are 12 plan units.
        {{661, 400}, 0.25, FixtureSamplerRenderer::Right},
        {{800, 400}, 1, FixtureSamplerRenderer::NoHandle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << ", " << c.at.y() << " at " << c.scale);
        hoverAt(c.at, c.scale);
        EXPECT_EQ(renderer.handle(), c.handle);
        const bool edge = c.handle != 0 && c.handle != FixtureSamplerRenderer::Inside;
        EXPECT_EQ(renderer.resizeGlyph().isVisible(), edge);
        const Qt::CursorShape shape = c.handle == FixtureSamplerRenderer::Inside ? Qt::SizeAllCursor
                                      : edge                                     ? Qt::BlankCursor
                                                                                 : Qt::ArrowCursor;
        EXPECT_EQ(renderer.cursor().shape(), shape);
    }
}

TEST_F(FixtureSamplerRendererTest, OnANarrowGridRightAndBottomWin)
{
    lay(1, 1, QSizeF(2, 2));
    hoverAt(QPointF(500, 400));
    EXPECT_EQ(renderer.handle(), FixtureSamplerRenderer::Bottom | FixtureSamplerRenderer::Right);
    hoverAt(QPointF(499.5, 399.5));
    EXPECT_EQ(renderer.handle(), FixtureSamplerRenderer::Bottom | FixtureSamplerRenderer::Right);
}

TEST_F(FixtureSamplerRendererTest, TheGlyphTurnsWithTheEdgeAndTheGrid)
{
    const int angles[] = {90, 0, 45, 90, 0, 135, 0, 0, 135, 0, 0, 45};
    for (int handle = 1; handle <= 12; ++handle)
        EXPECT_EQ(FixtureSamplerRenderer::handleAngle(handle), angles[handle - 1]) << handle;
    EXPECT_EQ(FixtureSamplerRenderer::handleAngle(0), 0);
    EXPECT_EQ(FixtureSamplerRenderer::handleAngle(15), 0);
    lay(4, 3, QSizeF(300, 400), 30);
    // The top edge's middle, turned by 30 degrees about the centre.
    const QPointF top = renderer.gridTransform().map(QPointF(0, -200));
    hoverAt(top);
    EXPECT_EQ(renderer.handle(), FixtureSamplerRenderer::Top);
    EXPECT_DOUBLE_EQ(renderer.resizeGlyph().angle(), 120);
    EXPECT_EQ(renderer.resizeGlyph().position(), top);
}

TEST_F(FixtureSamplerRendererTest, CellColoursFollowTheSpace)
{
    struct Case
    {
        QRgb space;
        QColor brush;
        QColor pen;
    };
    const Case cases[] = {
        {0x00000000, QColor(128, 128, 128), Qt::black},
        {qRgb(0, 0, 139), QColor(0, 0, 139), Qt::white},
        {qRgb(255, 255, 0), QColor(255, 255, 0), Qt::black},
        // Luma 124 is dark, 125 light.
        {qRgb(124, 124, 124), QColor(124, 124, 124), Qt::white},
        {qRgb(125, 125, 125), QColor(125, 125, 125), Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        renderer.setSpaceColour(c.space);
        EXPECT_EQ(renderer.cellBrush().color(), c.brush);
        EXPECT_EQ(renderer.cellPen().color(), c.pen);
    }
}

TEST_F(FixtureSamplerRendererTest, EverythingOutsideTheGridIsDimmed)
{
    lay(1, 1, QSizeF(300, 400));
    QImage image(1000, 800, QImage::Format_ARGB32);
    const QColor paper(255, 255, 255);
    image.fill(paper);
    {
        QPainter painter(&image);
        renderer.drawForeground(&painter, QRectF(0, 0, 1000, 800));
    }
    const QColor window = QApplication::palette().color(QPalette::Current, QPalette::Window);
    const QColor outside = image.pixelColor(100, 100);
    EXPECT_NEAR(outside.red(), 0.75 * window.red() + 0.25 * 255, 2);
    EXPECT_NEAR(outside.blue(), 0.75 * window.blue() + 0.25 * 255, 2);
    EXPECT_EQ(image.pixelColor(500, 400), paper) << "the inside of the grid is clear";
}

} // namespace
