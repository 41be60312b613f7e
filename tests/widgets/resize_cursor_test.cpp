// The plan's resize cursor: drawn at a constant screen size whatever the zoom, rotated about
// its position, and nothing at all while hidden.
#include "widgets/resize_cursor.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

namespace {

TEST(ResizeCursorTest, ThePixmapIsTheOwnDrawingAt24Pixels)
{
    ResizeCursor cursor;
    ASSERT_FALSE(cursor.pixmap().isNull());
    EXPECT_EQ(cursor.pixmap().size(), QSize(24, 24));
    // The drawing covers the centre and leaves the corners clear.
    const QImage image = cursor.pixmap().toImage();
    EXPECT_GT(qAlpha(image.pixel(12, 12)), 200);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_FALSE(cursor.isVisible());
    EXPECT_EQ(cursor.scale(), 1.0);
}

TEST(ResizeCursorTest, SizeInSceneUnitsFollowsTheZoom)
{
    struct Case
    {
        double scale;
        QRect drawn;      // about the position (100, 50)
        double boundSide; // (24 + 1) / scale
    };
    const Case cases[] = {
        {1.0, QRect(88, 38, 24, 24), 25.0},
        {2.0, QRect(94, 44, 12, 12), 12.5},
        // d = 24 / 5 = 4.8: from qRound(-2.4) = -2 to qRound(2.4) = 2.
        {5.0, QRect(98, 48, 4, 4), 5.0},
        // d = 24 / 3 = 8: from -4 to 4.
        {3.0, QRect(96, 46, 8, 8), 25.0 / 3.0},
        // d = 24 / 8 = 3: halves round upward, from qRound(-1.5) = -1 to qRound(1.5) = 2.
        {8.0, QRect(99, 49, 3, 3), 3.125},
    };
    for (const Case& c : cases) {
        ResizeCursor cursor;
        cursor.setVisible(true);
        cursor.setPosition(QPointF(100, 50));
        cursor.setScale(c.scale);
        QPicture picture;
        {
            QPainter painter(&picture);
            cursor.paint(painter);
        }
        EXPECT_EQ(picture.boundingRect(), c.drawn) << c.scale;
        const QRectF bound = cursor.boundingRect();
        EXPECT_DOUBLE_EQ(bound.width(), c.boundSide);
        EXPECT_DOUBLE_EQ(bound.height(), c.boundSide);
        EXPECT_DOUBLE_EQ(bound.center().x(), 100.0);
        EXPECT_DOUBLE_EQ(bound.center().y(), 50.0);
    }
}

TEST(ResizeCursorTest, PaintingRotatesAboutThePositionAndPutsThePainterBack)
{
    ResizeCursor cursor;
    cursor.setVisible(true);
    cursor.setPosition(QPointF(32, 32));
    cursor.setAngle(90);
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(1, 2);
    cursor.paint(painter);
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(1, 2));
    EXPECT_FALSE(painter.renderHints().testFlag(QPainter::SmoothPixmapTransform));
    painter.end();
    // Turned upright, the two-headed arrow reaches above and below the position, not sideways.
    EXPECT_GT(qAlpha(image.pixel(33, 34 - 10)), 0);
    EXPECT_GT(qAlpha(image.pixel(33, 34 + 10)), 0);
    EXPECT_EQ(qAlpha(image.pixel(33 - 10, 34)), 0);
    EXPECT_EQ(qAlpha(image.pixel(33 + 10, 34)), 0);
}

TEST(ResizeCursorTest, AHiddenCursorDrawsNothing)
{
    ResizeCursor cursor;
    cursor.setPosition(QPointF(10, 10));
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QImage blank = image;
    {
        QPainter painter(&image);
        cursor.paint(painter);
    }
    EXPECT_EQ(image, blank);
}

} // namespace
