#include "touch/models/grid_line_geometry.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(TouchGridLineGeometry, NewGeometryHasTwentyFourHourLabelsAndNoLines)
{
    GridLineGeometry geometry;
    ASSERT_EQ(geometry.hourLabels().size(), 24);
    EXPECT_EQ(geometry.hourLabels().first(), "00:00");
    EXPECT_EQ(geometry.hourLabels().last(), "23:00");
    EXPECT_EQ(geometry.columnWidth(), 0.0);
    EXPECT_TRUE(geometry.hourLines().isEmpty());
    EXPECT_TRUE(geometry.halfHourLines().isEmpty());
    EXPECT_EQ(geometry.separatorLine(), QLineF());

    geometry.setTimeFormat(QString());
    geometry.setTimeFormat(QLatin1String(""));
    EXPECT_EQ(geometry.columnWidth(), 0.0);
    EXPECT_EQ(geometry.hourLabels().first(), "00:00");
}

TEST(TouchGridLineGeometry, LabelColumnFitsTheWidestLabelAndNeverShrinks)
{
    GridLineGeometry geometry;
    geometry.setTimeFormat("h:mm ap");
    EXPECT_EQ(geometry.hourLabels().first(), "12:00 am");
    EXPECT_EQ(geometry.hourLabels().last(), "11:00 pm");
    const QFontMetricsF metrics(QGuiApplication::font());
    double widest = 0;
    for (const QString& label : geometry.hourLabels())
        widest = std::max(widest, metrics.horizontalAdvance(label));
    EXPECT_DOUBLE_EQ(geometry.columnWidth(), widest + 12);

    const double wide = geometry.columnWidth();
    geometry.setTimeFormat("hh:mm");
    EXPECT_EQ(geometry.hourLabels().first(), "00:00");
    EXPECT_DOUBLE_EQ(geometry.columnWidth(), wide);
}

TEST(TouchGridLineGeometry, LinesFollowTheLastGeometry)
{
    GridLineGeometry geometry;
    geometry.setGeometry(800, 1200, 60, 50);
    const QVector<QLineF>& hours = geometry.hourLines();
    ASSERT_EQ(hours.size(), 25);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(hours[i], QLineF(0, 50.0 * i, 800, 50.0 * i)) << i;
    EXPECT_EQ(hours[24], QLineF(0, 1199, 800, 1199));
    const QVector<QLineF>& halves = geometry.halfHourLines();
    ASSERT_EQ(halves.size(), 24);
    EXPECT_EQ(halves.first(), QLineF(60, 25, 800, 25));
    EXPECT_EQ(halves.last(), QLineF(60, 1175, 800, 1175));
    EXPECT_EQ(geometry.separatorLine(), QLineF(60, 0, 60, 1200));

    geometry.setGeometry(400, 480, 40, 20);
    ASSERT_EQ(geometry.hourLines().size(), 25);
    ASSERT_EQ(geometry.halfHourLines().size(), 24);
    EXPECT_EQ(geometry.hourLines()[1], QLineF(0, 20, 400, 20));
    EXPECT_EQ(geometry.hourLines()[24], QLineF(0, 479, 400, 479));
    EXPECT_EQ(geometry.halfHourLines().first(), QLineF(40, 10, 400, 10));
    EXPECT_EQ(geometry.separatorLine(), QLineF(40, 0, 40, 480));
}

TEST(TouchGridLineGeometry, LabelBoxIsTruncated)
{
    GridLineGeometry geometry;
    geometry.setGeometry(800, 1200, 62.9, 49.9);
    EXPECT_EQ(geometry.labelRect(), QRect(0, 0, 59, 49));
}

} // namespace
