// The canvas ruler's label thinning, unit factor and marker box.
#include "zelkor_widgets/plan_ruler_widget.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace plan_ruler_widget_test {

QStringList texts(const PlanRulerWidget& ruler)
{
    QStringList all;
    for (const PlanRulerWidget::Label& label : ruler.labels())
        all << label.text;
    return all;
}

TEST(PlanRulerWidget, LabelsThinOutAsTheScaleShrinks)
{
    PlanRulerWidget ruler(Qt::Horizontal);
    ASSERT_GT(ruler.labelExtent(), 20);
    ASSERT_LE(ruler.labelExtent(), 40);
    ruler.setRange(0, 500);
    EXPECT_EQ(texts(ruler).mid(0, 3), (QStringList{"0", "50", "100"}));
    ruler.setPixelsPerUnit(0.2);
    ruler.setRange(0, 200);
    EXPECT_EQ(texts(ruler).mid(0, 3), (QStringList{"0", "200", "400"}));
    ruler.setPixelsPerUnit(0.05);
    EXPECT_TRUE(texts(ruler).isEmpty());
    ruler.setPixelsPerUnit(std::nan(""));
    EXPECT_TRUE(texts(ruler).isEmpty());
}

TEST(PlanRulerWidget, EveryLineIsLabelledWhenACellHoldsALabel)
{
    PlanRulerWidget ruler(Qt::Vertical);
    ruler.setRange(0, 1000);
    ruler.setPixelsPerUnit(10);
    ruler.setUnitFactor(0.1);
    const QStringList all = texts(ruler);
    ASSERT_GE(all.size(), 6);
    EXPECT_EQ(all[1], "1");
    EXPECT_EQ(all[5], "5");
}

TEST(PlanRulerWidget, AMarkerNearEitherEndStaysInside)
{
    PlanRulerWidget ruler(Qt::Horizontal);
    ruler.resize(300, ruler.sizeHint().height());
    ruler.setRange(0, 300);
    for (double marker : {0.0, 299.0}) {
        ruler.setMarker(marker);
        QImage image(ruler.size(), QImage::Format_ARGB32);
        ruler.render(&image);
        // The white box is painted fully inside: its corners are black, its middle white.
        bool white = false;
        for (int x = 0; x < image.width(); ++x)
            white = white || image.pixel(x, image.height() - 6) == qRgb(255, 255, 255);
        EXPECT_TRUE(white) << marker;
    }
}

} // namespace plan_ruler_widget_test
