#include "zelkor_core/geometry.h"

#include <gtest/gtest.h>

using namespace Zelkor;

namespace {

QPolygonF square(qreal left, qreal top, qreal size)
{
    return QPolygonF({QPointF(left, top), QPointF(left + size, top),
                      QPointF(left + size, top + size), QPointF(left, top + size)});
}

QPolygonF reversed(QPolygonF polygon)
{
    std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

} // namespace

TEST(Geometry, FitRectIntegerModes)
{
    const QRect container(0, 0, 100, 100);
    QRect rect(10, 10, 200, 100);
    fitRect(container, Fit, rect);
    EXPECT_EQ(rect, QRect(0, 25, 100, 50));
    rect = QRect(0, 0, 200, 100);
    fitRect(container, Fill, rect);
    EXPECT_EQ(rect, QRect(-50, 0, 200, 100));
    rect = QRect(0, 0, 20, 10);
    fitRect(container, Centre, rect);
    EXPECT_EQ(rect, QRect(40, 45, 20, 10));
    rect = QRect(0, 0, 20, 10);
    fitRect(QRect(5, 6, 30, 40), Stretch, rect);
    EXPECT_EQ(rect, QRect(5, 6, 30, 40));
}

TEST(Geometry, FitRectReal)
{
    QRectF rect(0, 0, 200, 100);
    fitRect(QRectF(0, 0, 100, 100), Fit, rect);
    EXPECT_EQ(rect, QRectF(0, 25, 100, 50));
    rect = QRectF(0, 0, 3, 3);
    fitRect(QRectF(1, 1, 10, 10), Centre, rect);
    EXPECT_EQ(rect, QRectF(4.5, 4.5, 3, 3));
}

TEST(Geometry, AlignedRectInteger)
{
    const QRect container(10, 20, 101, 50);
    const QSize size(30, 11);
    struct Case
    {
        Qt::Alignment alignment;
        QPoint topLeft;
    };
    const Case cases[] = {{Qt::AlignLeft | Qt::AlignTop, {10, 20}},
                          {Qt::AlignRight | Qt::AlignBottom, {81, 59}},
                          {Qt::AlignHCenter | Qt::AlignVCenter, {45, 39}},
                          {Qt::AlignRight | Qt::AlignVCenter, {81, 39}},
                          {Qt::AlignHCenter | Qt::AlignBottom | Qt::AlignVCenter, {45, 39}},
                          {Qt::Alignment(), {10, 20}}};
    for (const Case& c : cases)
        EXPECT_EQ(alignedRect(c.alignment, size, container), QRect(c.topLeft, size)) << c.alignment;
}

TEST(Geometry, AlignedRectReal)
{
    EXPECT_EQ(alignedRect(Qt::AlignRight | Qt::AlignBottom, QSizeF(10, 5), QRectF(0, 0, 40, 20)),
              QRectF(30, 15, 10, 5));
    EXPECT_EQ(alignedRect(Qt::AlignCenter, QSizeF(10, 5), QRectF(0, 0, 41, 20)),
              QRectF(15.5, 7.5, 10, 5));
}

TEST(Geometry, CornerPointsAndAlignments)
{
    const QRect rect(10, 20, 30, 40);
    EXPECT_EQ(cornerPoint(TopLeft, rect), QPoint(10, 20));
    EXPECT_EQ(cornerPoint(TopRight, rect), QPoint(40, 20));
    EXPECT_EQ(cornerPoint(BottomLeft, rect), QPoint(10, 60));
    EXPECT_EQ(cornerPoint(BottomRight, rect), QPoint(40, 60));
    EXPECT_EQ(cornerPoint(static_cast<Corner>(9), rect), QPoint(10, 20));
    const QRectF real(1.5, 2, 3, 4);
    EXPECT_EQ(cornerPoint(BottomRight, real), QPointF(4.5, 6));
    EXPECT_EQ(cornerPoint(TopRight, real), QPointF(4.5, 2));
    EXPECT_EQ(int(alignmentForCorner(TopLeft)), 33);
    EXPECT_EQ(int(alignmentForCorner(TopRight)), 34);
    EXPECT_EQ(int(alignmentForCorner(BottomLeft)), 65);
    EXPECT_EQ(int(alignmentForCorner(BottomRight)), 66);
}

TEST(Geometry, Rounding)
{
    EXPECT_EQ(ceilCoordinates(0.2, -0.2, 1.0, 2.7), (std::array<int, 4>{1, 0, 1, 3}));
    EXPECT_EQ(floorCoordinates(0.2, -0.2, 1.0, 2.7), (std::array<int, 4>{0, -1, 1, 2}));
    EXPECT_EQ(ceilPoint(QPointF(-1.5, 1.5)), QPoint(-1, 2));
    EXPECT_EQ(floorPoint(QPointF(-1.5, 1.5)), QPoint(-2, 1));
    EXPECT_EQ(innerRect(QRectF(0.5, 1.0, 10.0, 4.2)), QRect(QPoint(1, 1), QPoint(9, 4)));
}

TEST(Geometry, SideAreaAndIntersection)
{
    EXPECT_TRUE(sideOfLine(QPointF(5, 5), QPointF(0, 0), QPointF(10, 0)) == false);
    EXPECT_TRUE(sideOfLine(QPointF(5, -5), QPointF(0, 0), QPointF(10, 0)));
    EXPECT_TRUE(sideOfLine(QPointF(20, 0), QPointF(0, 0), QPointF(10, 0)));
    EXPECT_DOUBLE_EQ(polygonArea(square(0, 0, 10)), 100);
    EXPECT_DOUBLE_EQ(polygonArea(reversed(square(3, 3, 2))), 4);
    EXPECT_DOUBLE_EQ(polygonArea(QPolygonF({QPointF(0, 0), QPointF(4, 0), QPointF(0, 3)})), 6);
    EXPECT_DOUBLE_EQ(polygonArea(QPolygonF({QPointF(1, 1)})), 0);
    EXPECT_EQ(lineIntersection(QPointF(0, 0), QPointF(10, 10), QPointF(0, 10), QPointF(10, 0)),
              QPointF(5, 5));
    EXPECT_EQ(lineIntersection(QPointF(0, 0), QPointF(1, 0), QPointF(5, -3), QPointF(5, 7)),
              QPointF(5, 0));
    EXPECT_EQ(lineIntersection(QPointF(0, 0), QPointF(1, 1), QPointF(0, 1), QPointF(2, 3)),
              QPointF(0, 0));
}

TEST(Geometry, RemoveDuplicatePoints)
{
    QPolygonF polygon({QPointF(0, 0), QPointF(0, 0), QPointF(1, 0), QPointF(1, 0.0000000000001),
                       QPointF(1, 1), QPointF(0, 0)});
    removeDuplicatePoints(polygon);
    EXPECT_EQ(polygon, QPolygonF({QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 0)}));
}

TEST(Geometry, ClipAgreesWithQtOnConvexCases)
{
    struct Case
    {
        QPolygonF subject;
        QPolygonF clip;
    };
    const QPolygonF triangle({QPointF(-5, 5), QPointF(8, -3), QPointF(12, 9)});
    const Case cases[] = {
        {square(0, 0, 10), square(5, 5, 10)}, {square(0, 0, 10), reversed(square(5, 5, 10))},
        {triangle, square(0, 0, 10)},         {reversed(triangle), reversed(square(0, 0, 10))},
        {square(2, 2, 3), square(0, 0, 10)},  {square(0, 0, 10), triangle},
    };
    for (const Case& c : cases) {
        const QPolygonF clipped = clipPolygon(c.subject, c.clip);
        const QPolygonF expected = c.subject.intersected(c.clip);
        EXPECT_NEAR(polygonArea(clipped), polygonArea(expected), 1e-9);
        const QRectF box = clipped.boundingRect();
        const QRectF expectedBox = expected.boundingRect();
        EXPECT_NEAR(box.left(), expectedBox.left(), 1e-9);
        EXPECT_NEAR(box.top(), expectedBox.top(), 1e-9);
        EXPECT_NEAR(box.right(), expectedBox.right(), 1e-9);
        EXPECT_NEAR(box.bottom(), expectedBox.bottom(), 1e-9);
        EXPECT_GE(clipped.size(), 3);
    }
}

TEST(Geometry, ClipOfDisjointAndDegeneratePolygons)
{
    EXPECT_TRUE(clipPolygon(square(0, 0, 1), square(5, 5, 1)).isEmpty());
    const QPolygonF line(QVector<QPointF>{QPointF(0, 0), QPointF(1, 1)});
    EXPECT_EQ(clipPolygon(line, square(0, 0, 10)), line);
    EXPECT_EQ(clipPolygon(square(0, 0, 1), line), square(0, 0, 1));
}
