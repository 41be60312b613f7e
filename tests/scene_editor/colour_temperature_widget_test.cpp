// The colour temperature column: what its slider, spin box and preset swatches report, and how
// its owner shows and clears a value without a report.
#include "widgets/scene/colour_swatch_button.h"
#include "widgets/scene/colour_temperature_widget.h"

#include "zelkor_widgets/input/colour_slider.h"

#include <QLayout>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ColourTemperatureWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widget.resize(120, 400);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    ColourSwatchButton* swatch(int index) const
    {
        return qobject_cast<ColourSwatchButton*>(
            widget.swatchColumn()->layout()->itemAt(index)->widget());
    }
    std::vector<int> reported() const
    {
        std::vector<int> values;
        for (const QList<QVariant>& arguments : spy)
            values.push_back(arguments.at(0).value<quint8>());
        return values;
    }

    ColourTemperatureWidget widget;
    QSignalSpy spy{&widget, &ColourTemperatureWidget::valueChanged};
};

TEST_F(ColourTemperatureWidgetTest, SliderHalfWayReportsTheTruncatedValue)
{
    ColourSlider* slider = widget.slider();
    // The slider's own mapping of a click to a level is the kit's; its level signal is the input.
    emit slider->levelChanged(0.5f);
    EXPECT_EQ(reported(), std::vector<int>{127});
    EXPECT_EQ(widget.spinBox()->value(), 127);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, 0));
    EXPECT_EQ(reported().back(), 255);
}

TEST_F(ColourTemperatureWidgetTest, TypedValueMovesTheSlider)
{
    widget.spinBox()->setFocus();
    widget.spinBox()->selectAll();
    QTest::keyClicks(widget.spinBox(), QStringLiteral("128"));
    EXPECT_EQ(reported().back(), 128);
    EXPECT_FLOAT_EQ(widget.slider()->level(), 128.0f / 255.0f);
}

TEST_F(ColourTemperatureWidgetTest, SwatchesReportTheirValuesAndMoveNothing)
{
    widget.setValue(40);
    const int values[] = {255, 214, 171, 128, 86, 43, 0};
    for (int i = 0; i < 7; ++i) {
        ColourSwatchButton* button = swatch(i);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EXPECT_EQ(reported().back(), values[i]) << i;
        EXPECT_EQ(button->colour(), ColourTemperatureWidget::swatchColour(quint8(values[i])));
    }
    EXPECT_EQ(spy.count(), 7);
    EXPECT_EQ(widget.spinBox()->value(), 40);
    EXPECT_FLOAT_EQ(widget.slider()->level(), 40.0f / 255.0f);
}

TEST_F(ColourTemperatureWidgetTest, ClearValueBlanksBothSilently)
{
    widget.setValue(200);
    EXPECT_EQ(widget.spinBox()->text(), QStringLiteral("200"));
    widget.clearValue();
    EXPECT_TRUE(widget.spinBox()->text().isEmpty());
    EXPECT_EQ(widget.slider()->level(), -1.0f);
    EXPECT_EQ(spy.count(), 0);
}

TEST(ColourTemperatureSwatchTest, EndsAreOrangeAndBlue)
{
    const struct
    {
        int value;
        QColor colour;
    } cases[] = {{0, QColor(255, 128, 0)}, {255, QColor(0, 128, 255)}};
    for (const auto& c : cases)
        EXPECT_EQ(ColourTemperatureWidget::swatchColour(quint8(c.value)).rgb(), c.colour.rgb())
            << c.value;
    const QColor middle = ColourTemperatureWidget::swatchColour(128);
    EXPECT_GE(std::min({middle.red(), middle.green(), middle.blue()}), 250);
}

} // namespace
