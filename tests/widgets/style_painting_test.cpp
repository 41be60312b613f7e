// The style's painting helpers, checked through pixels of small images drawn with them.
#include "widgets/style_painting.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace style_painting_test {

QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

TEST(PaintFrame, APenOfWidthTwoStaysInsideTheRectangle)
{
    QImage image = blankImage(12, 12);
    QPainter painter(&image);
    paintFrame(&painter, QRect(0, 0, 10, 10), QPen(Qt::red, 2), QBrush(Qt::blue), 0);
    painter.end();
    // The outline is the rectangle (1, 1, 8, 8) stroked 2 wide: columns 0-1 and 8-9 are pen,
    // 2-7 brush, 10 untouched.
    EXPECT_EQ(pixel(image, 0, 5), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 1, 5), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 2, 5), QColor(Qt::blue));
    EXPECT_EQ(pixel(image, 7, 5), QColor(Qt::blue));
    EXPECT_EQ(pixel(image, 9, 5), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 10, 5).alpha(), 0);
    EXPECT_EQ(pixel(image, 5, 10).alpha(), 0);
}

TEST(PaintFrame, RestoresPenAndBrushAndLeavesAntialiasingOn)
{
    QImage image = blankImage(12, 12);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::green, 3));
    painter.setBrush(Qt::yellow);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintFrame(&painter, QRect(0, 0, 10, 10), QPen(Qt::red, 2), QBrush(Qt::blue), 4);
    EXPECT_EQ(painter.pen(), QPen(Qt::green, 3));
    EXPECT_EQ(painter.brush(), QBrush(Qt::yellow));
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));

    painter.setRenderHint(QPainter::Antialiasing, false);
    paintRoundedFrame(&painter, QRectF(0, 0, 10, 10), QPen(Qt::red, 2), QBrush(Qt::blue), 4);
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    paintDot(&painter, QPointF(5, 5), QBrush(Qt::red));
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    EXPECT_EQ(painter.pen(), QPen(Qt::green, 3));
}

TEST(PaintColouredFrame, AnInvalidColourLeavesOutItsPart)
{
    struct Case
    {
        const char* what;
        QColor border;
        QColor fill;
        QColor edge;   // pixel (0, 10)
        QColor centre; // pixel (10, 10)
    };
    const Case cases[] = {
        {"both", Qt::red, Qt::blue, Qt::red, Qt::blue},
        {"no border", QColor(), Qt::blue, Qt::blue, Qt::blue},
        {"no fill", Qt::red, QColor(), Qt::red, Qt::transparent},
        {"neither", QColor(), QColor(), Qt::transparent, Qt::transparent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image = blankImage(21, 21);
        QPainter painter(&image);
        paintColouredFrame(&painter, QRect(0, 0, 20, 20), c.border, c.fill, 6);
        painter.end();
        EXPECT_EQ(pixel(image, 0, 10).rgba(), c.edge.rgba());
        EXPECT_EQ(pixel(image, 10, 10).rgba(), c.centre.rgba());
    }
}

// True when some pixel of the row or column band is painted.
bool painted(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).alpha() > 0)
                return true;
    return false;
}

TEST(PaintChevron, PointsInItsDirectionAndDrawsNothingForOthers)
{
    // The box (10, 10, 20, 20): the tip lies on the side the chevron points to, the open ends
    // on the other side; the middle of the opposite side stays empty.
    struct Case
    {
        int direction;
        QRect tip;
        QRect openSideMiddle;
    };
    const Case cases[] = {
        {1, QRect(19, 9, 2, 3), QRect(18, 28, 4, 3)},
        {2, QRect(19, 28, 2, 3), QRect(18, 9, 4, 3)},
        {3, QRect(9, 19, 3, 2), QRect(28, 18, 3, 4)},
        {4, QRect(28, 19, 3, 2), QRect(9, 18, 3, 4)},
    };
    const QPen pen(QBrush(Qt::red), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        QImage image = blankImage(40, 40);
        QPainter painter(&image);
        paintChevron(&painter, c.direction, QRectF(10, 10, 20, 20), pen);
        painter.end();
        EXPECT_TRUE(painted(image, c.tip));
        EXPECT_FALSE(painted(image, c.openSideMiddle));
    }
    for (int direction : {0, 5, -1}) {
        QImage image = blankImage(40, 40);
        QPainter painter(&image);
        paintChevron(&painter, direction, QRectF(10, 10, 20, 20), pen);
        painter.end();
        EXPECT_FALSE(painted(image, image.rect())) << direction;
    }
}

TEST(PaintCheckMark, StrokesInButtonTextOfTheGroupOfItsState)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::green);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::red);
    for (bool enabled : {true, false}) {
        QImage image = blankImage(20, 20);
        QPainter painter(&image);
        paintCheckMark(&painter, palette, QRect(0, 0, 20, 20), enabled);
        painter.end();
        // Origin (6, 7): the first leg runs from (6, 11) to (8, 13) through pixel (7, 12).
        EXPECT_EQ(pixel(image, 7, 12), enabled ? QColor(Qt::green) : QColor(Qt::red));
        EXPECT_EQ(pixel(image, 3, 3).alpha(), 0);
    }
}

TEST(PillPath, IsARectangleWithHalfCircleEnds)
{
    const QPainterPath path = pillPath(QRectF(10, 20, 100, 30));
    EXPECT_EQ(path.boundingRect(), QRectF(10, 20, 100, 30));
    EXPECT_TRUE(path.contains(QPointF(60, 35)));
    EXPECT_TRUE(path.contains(QPointF(11, 35)));  // left end, on the axis
    EXPECT_FALSE(path.contains(QPointF(11, 21))); // left corner cut off
    EXPECT_FALSE(path.contains(QPointF(109, 49)));
    EXPECT_TRUE(path.contains(QPointF(25, 21))); // straight part of the top edge
}

TEST(PaintDot, FillsACircleOfRadiusFour)
{
    QImage image = blankImage(20, 20);
    QPainter painter(&image);
    paintDot(&painter, QPointF(10, 10), QBrush(Qt::red));
    painter.end();
    EXPECT_EQ(pixel(image, 10, 10), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 12, 10), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 15, 10).alpha(), 0);
    EXPECT_EQ(pixel(image, 13, 13).alpha(), 0); // outside the circle, inside its square
}

TEST(ShadeColour, DarkensLightColoursAndLightensDarkOnes)
{
    // #0080FF has lightness 0.5 and #333333 0.2.
    EXPECT_EQ(shadeColour(QColor(0x00, 0x80, 0xFF), 114), QColor(0x00, 0x80, 0xFF).darker(114));
    EXPECT_EQ(shadeColour(QColor(0x33, 0x33, 0x33), 133), QColor(0x33, 0x33, 0x33).lighter(133));
    // #404040 is just above a lightness of 0.25, #3F3F3F just below.
    EXPECT_EQ(shadeColour(QColor(0x40, 0x40, 0x40), 133), QColor(0x40, 0x40, 0x40).darker(133));
    EXPECT_EQ(shadeColour(QColor(0x3F, 0x3F, 0x3F), 133), QColor(0x3F, 0x3F, 0x3F).lighter(133));
}

} // namespace style_painting_test
