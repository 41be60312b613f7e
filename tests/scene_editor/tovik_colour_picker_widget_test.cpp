// The colour picker popup: component rows, the hue/saturation field and the temperature column,
// its callbacks and signal, its swatch provider, the popover it opens, and the colour chase
// editor that shares it. The RGB -> HSV -> RGB round trips are checked against python3's
// colorsys.
#include "protocols/python_script.h"
#include "widgets/scene/colour_swatch_button.h"
#include "widgets/scene/colour_temperature_widget.h"
#include "widgets/scene/tovik_colour_chase_editor.h"
#include "widgets/scene/tovik_colour_palette_widget.h"
#include "widgets/scene/tovik_colour_picker_widget.h"
#include "widgets/scene/tovik_colour_swatch_widget.h"

#include "zelkor_widgets/colour_button.h"
#include "zelkor_widgets/colour_palette.h"
#include "zelkor_widgets/hs_picker.h"
#include "zelkor_widgets/input/colour_slider.h"

#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "card_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using SceneEditorTest::typeInto;

using Picker = TovikColourPickerWidget;

class TovikColourPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    }
    void clickMiddle(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    ColourPalette palette;
    Picker picker{&palette};
    QSignalSpy changed{&picker, &Picker::colourChanged};
};

TEST_F(TovikColourPickerTest, RowLabels)
{
    QStringList labels;
    for (int i = 0; i < Picker::RowCount; ++i)
        labels << picker.rowLabel(i)->text();
    EXPECT_EQ(labels, (QStringList{"R", "G", "B", "H", "S", "I"}));
    EXPECT_EQ(picker.rowSpinBox(Picker::Hue)->maximum(), 359);
    EXPECT_TRUE(picker.rowSpinBox(Picker::Hue)->wrapping());
    EXPECT_EQ(picker.rowSpinBox(Picker::Red)->maximum(), 255);
}

TEST_F(TovikColourPickerTest, TypedHueIsAFractionOf359AndWraps)
{
    picker.setColour(RGBData::fromRgb(255, 0, 0));
    QSpinBox* hue = picker.rowSpinBox(Picker::Hue);
    typeInto(hue, QStringLiteral("180"));
    EXPECT_FLOAT_EQ(picker.rowValue(Picker::Hue), 180.0f / 359.0f);
    EXPECT_EQ(hue->value(), 180);
    EXPECT_EQ(hue->text(), QStringLiteral("180"));
    // Typed without Enter (Enter sends the 0 shown again, the same hue).
    hue->selectAll();
    QTest::keyClicks(hue, QStringLiteral("359"));
    EXPECT_FLOAT_EQ(picker.rowValue(Picker::Hue), 1.0f);
    EXPECT_EQ(hue->value(), 0);
    EXPECT_EQ(hue->text(), QStringLiteral("0"));
}

TEST_F(TovikColourPickerTest, HueWithoutValuesGivesAFullySaturatedColour)
{
    ASSERT_FALSE(picker.rowHasValue(Picker::Hue));
    clickMiddle(picker.rowSlider(Picker::Hue));
    EXPECT_EQ(picker.rowValue(Picker::Saturation), 1.0f);
    EXPECT_EQ(picker.rowValue(Picker::Intensity), 1.0f);
    const RGBData c = picker.colour();
    EXPECT_EQ(std::max({c.red, c.green, c.blue}), 255);
    EXPECT_EQ(std::min({c.red, c.green, c.blue}), 0);
    EXPECT_EQ(c.mask, 0x1F);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(TovikColourPickerTest, IntensityWithoutValuesGivesAGrey)
{
    clickMiddle(picker.rowSlider(Picker::Intensity));
    const RGBData c = picker.colour();
    EXPECT_EQ(c.red, c.green);
    EXPECT_EQ(c.green, c.blue);
    EXPECT_GT(c.red, 0);
    EXPECT_EQ(picker.rowValue(Picker::Hue), 0.0f);
    EXPECT_EQ(picker.rowValue(Picker::Saturation), 0.0f);
    for (int i = 0; i < Picker::RowCount; ++i)
        EXPECT_TRUE(picker.rowHasValue(i)) << i;
    EXPECT_FALSE(picker.rowSpinBox(Picker::Red)->text().isEmpty());
}

TEST_F(TovikColourPickerTest, SliderMovesThatRoundToTheSameBytesReportNothing)
{
    picker.setColour(RGBData::fromRgb(100, 0, 0));
    emit picker.rowSlider(Picker::Red)->levelChanged(100.2f / 255.0f);
    EXPECT_EQ(changed.count(), 0);
    emit picker.rowSlider(Picker::Red)->levelChanged(101.0f / 255.0f);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<RGBData>().red, 101);
}

TEST_F(TovikColourPickerTest, HueSaturationFieldSetsHueAndSaturation)
{
    emit picker.hueSaturationPicker()->colourSelectInProgress(120, 255);
    const RGBData c = picker.colour();
    EXPECT_EQ(c.red, 0);
    EXPECT_EQ(c.green, 255);
    EXPECT_EQ(c.blue, 0);
    EXPECT_FLOAT_EQ(picker.rowValue(Picker::Hue), 120.0f / 360.0f);
    EXPECT_EQ(picker.rowSpinBox(Picker::Hue)->value(), 120);
}

TEST_F(TovikColourPickerTest, TemperatureSetsItsByteAndFlag)
{
    picker.setColour(RGBData(5, 6, 7, 255, 0, 0x0F));
    EXPECT_TRUE(picker.temperatureWidget()->spinBox()->text().isEmpty());
    emit picker.temperatureWidget()->valueChanged(200);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(picker.colour(), RGBData(5, 6, 7, 255, 200, 0x1F));
    EXPECT_EQ(picker.temperatureWidget()->spinBox()->value(), 200);
    emit picker.temperatureWidget()->valueChanged(200);
    EXPECT_EQ(changed.count(), 1);
}

// Expected HSV of 8-bit colours and the bytes of their round trip, from python3's colorsys.
std::vector<std::vector<double>> colorsysRoundTrips(const std::vector<RGBData>& colours)
{
    QString list;
    for (const RGBData& c : colours)
        list += QStringLiteral("(%1,%2,%3),").arg(c.red).arg(c.green).arg(c.blue);
    const QString script =
        QStringLiteral("import colorsys\n"
                       "for r, g, b in [%1]:\n"
                       "    h, s, v = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)\n"
                       "    rt = colorsys.hsv_to_rgb(h, s, v)\n"
                       "    print(h, s, v, *[min(int(x * 255 + 0.5), 255) for x in rt])\n")
            .arg(list);
    QProcess python;
    python.start(systemPython(), {QStringLiteral("-c"), script});
    std::vector<std::vector<double>> rows;
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return rows;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        std::vector<double> row;
        for (const QByteArray& field : line.split(' '))
            row.push_back(field.toDouble());
        rows.push_back(row);
    }
    return rows;
}

TEST_F(TovikColourPickerTest, RoundTripsAgreeWithColorsys)
{
    const std::vector<RGBData> colours = {
        RGBData::fromRgb(255, 0, 0),     RGBData::fromRgb(0, 255, 0),
        RGBData::fromRgb(0, 0, 255),     RGBData::fromRgb(255, 128, 0),
        RGBData::fromRgb(12, 200, 99),   RGBData::fromRgb(1, 2, 3),
        RGBData::fromRgb(128, 128, 128), RGBData::fromRgb(250, 5, 180),
        RGBData::fromRgb(33, 77, 254),   RGBData::fromRgb(255, 255, 254)};
    const auto expected = colorsysRoundTrips(colours);
    ASSERT_EQ(expected.size(), colours.size()) << "python3 colorsys did not answer";
    for (std::size_t k = 0; k < colours.size(); ++k) {
        const RGBData& c = colours[k];
        const auto& e = expected[k];
        picker.setColour(c);
        // Hue is a turn: 1.0 and 0.0 are both red.
        const double hue = std::fmod(picker.rowValue(Picker::Hue) - e[0] + 1.5, 1.0) - 0.5;
        EXPECT_NEAR(hue, 0.0, 1e-4) << k;
        EXPECT_NEAR(picker.rowValue(Picker::Saturation), e[1], 1e-4) << k;
        EXPECT_NEAR(picker.rowValue(Picker::Intensity), e[2], 1e-4) << k;
        // The user's edit of the value row turns hue, saturation and value back into RGB.
        emit picker.rowSlider(Picker::Intensity)->levelChanged(picker.rowValue(Picker::Intensity));
        const RGBData back = picker.colour();
        EXPECT_NEAR(back.red, e[3], 1) << k;
        EXPECT_NEAR(back.green, e[4], 1) << k;
        EXPECT_NEAR(back.blue, e[5], 1) << k;
        EXPECT_NEAR(back.red, c.red, 1) << k;
        EXPECT_NEAR(back.green, c.green, 1) << k;
        EXPECT_NEAR(back.blue, c.blue, 1) << k;
    }
}

TEST_F(TovikColourPickerTest, ProviderSavesOnlyCompleteColoursAndIgnoresTheOwnColour)
{
    ColourSwatchDataProvider* provider = picker.swatchProvider();
    QSignalSpy saved(provider, &ColourSwatchDataProvider::colourSavedToPalette);
    QSignalSpy providerChanged(provider, &ColourSwatchDataProvider::colourChanged);
    picker.setColour(RGBData(1, 2, 3, 255, 128, 0x0F));
    EXPECT_FALSE(provider->canSaveColour());
    provider->saveColour();
    EXPECT_EQ(palette.count(), 0);
    EXPECT_EQ(saved.count(), 0);

    provider->applyColour(picker.colour());
    EXPECT_EQ(changed.count(), 0);
    const RGBData full = RGBData::fromRgb(9, 8, 7);
    provider->applyColour(full);
    EXPECT_EQ(picker.colour(), full);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(providerChanged.count(), 1);
    ASSERT_TRUE(provider->canSaveColour());
    provider->saveColour();
    EXPECT_EQ(palette.colours(), std::vector<RGBData>{full});
    EXPECT_EQ(saved.count(), 1);
    provider->removeColour(full);
    EXPECT_EQ(palette.count(), 0);
}

TEST_F(TovikColourPickerTest, SwatchClickBecomesThePickedColour)
{
    const RGBData saved = RGBData::fromRgb(40, 80, 120);
    palette.addColour(saved);
    ColourSwatchButton* swatch = picker.swatchWidget()->paletteWidget()->button(0);
    ASSERT_NE(swatch, nullptr);
    QTest::qWait(0);
    clickMiddle(swatch);
    EXPECT_EQ(picker.colour(), saved);
    EXPECT_EQ(picker.rowSpinBox(Picker::Blue)->value(), 120);
}

class PickerPopoverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(900, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    ColourPalette palette;
    Picker picker{&palette, nullptr};
};

TEST_F(PickerPopoverTest, SettingAColourNeverReportsAndTheSameOneRefreshesNothing)
{
    QSignalSpy changed(&picker, &Picker::colourChanged);
    ColourButton button(&window);
    button.setColour(RGBData::fromRgb(1, 2, 3));
    button.show();
    int callbacks = 0;
    ASSERT_TRUE(PopoverWidget::isOpen(picker.show(
        &button, Qt::BottomEdge, [&callbacks](const RGBData&) { ++callbacks; },
        [&callbacks](const RGBData&) { ++callbacks; }, true)));
    const RGBData colour = RGBData::fromRgb(10, 20, 30);
    picker.setColour(colour);
    EXPECT_EQ(picker.rowSpinBox(Picker::Red)->value(), 10);
    picker.rowSpinBox(Picker::Red)->blockSignals(true);
    picker.rowSpinBox(Picker::Red)->setValue(99);
    picker.rowSpinBox(Picker::Red)->blockSignals(false);
    picker.setColour(colour);
    // Not refreshed again.
    EXPECT_EQ(picker.rowSpinBox(Picker::Red)->value(), 99);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(changed.count(), 0);
    PopoverWidget::closeAllPopovers();
}

TEST_F(PickerPopoverTest, ClosingCallsFinishedOnlyWithACompleteColour)
{
    ColourButton button(&window);
    button.setGeometry(10, 10, 40, 30);
    button.show();
    std::vector<RGBData> finished;
    const auto open = [&](const RGBData& colour, bool temperature) {
        button.setColour(colour);
        return picker.show(
            &button, Qt::BottomEdge, {}, [&finished](const RGBData& c) { finished.push_back(c); },
            temperature);
    };
    const RGBData complete = RGBData::fromRgb(1, 2, 3);
    PopoverWidget::Handle handle = open(complete, false);
    ASSERT_TRUE(PopoverWidget::isOpen(handle));
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.temperatureWidget()->isVisible());
    PopoverWidget::closePopover(handle);
    EXPECT_EQ(finished, std::vector<RGBData>{complete});
    EXPECT_FALSE(picker.isVisible());

    // Opening it again closes the popover that holds it first, which finishes that edit.
    handle = open(complete, false);
    const PopoverWidget::Handle second = picker.show(&button, Qt::BottomEdge, {}, {}, true);
    EXPECT_EQ(finished.size(), 2u);
    ASSERT_TRUE(PopoverWidget::isOpen(second));
    PopoverWidget::closePopover(second);
    EXPECT_EQ(finished.size(), 2u);
    finished.clear();

    handle = open(RGBData(1, 2, 3, 255, 128, 0x0F), true);
    ASSERT_TRUE(PopoverWidget::isOpen(handle));
    EXPECT_TRUE(picker.temperatureWidget()->isVisible());
    PopoverWidget::closePopover(handle);
    EXPECT_TRUE(finished.empty());
}

TEST_F(PickerPopoverTest, ChaseStepPickerWritesEachChangeIntoTheStep)
{
    TovikColourChaseEditor chase(&window);
    chase.setGeometry(0, 100, 600, 80);
    chase.setStepCount(3);
    chase.show();
    QCoreApplication::processEvents();
    QSignalSpy stepChanged(&chase, &ColourChaseEditor::colourChanged);
    const auto buttons = chase.findChildren<ColourButton*>();
    ASSERT_EQ(buttons.size(), 3);

    // Without a picker a click opens nothing.
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_FALSE(picker.isVisible());

    chase.setColourPicker(&picker, false);
    chase.setStepColour(1, RGBData::fromRgb(200, 0, 0));
    stepChanged.clear();
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    ASSERT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.colour(), RGBData::fromRgb(200, 0, 0));
    EXPECT_FALSE(picker.temperatureWidget()->isVisible());

    emit picker.hueSaturationPicker()->colourSelectInProgress(240, 255);
    const RGBData blue = picker.colour();
    EXPECT_EQ(blue.blue, 200);
    EXPECT_EQ(chase.stepColour(1), blue);
    ASSERT_EQ(stepChanged.count(), 1);
    typeInto(picker.rowSpinBox(Picker::Red), QStringLiteral("7"));
    EXPECT_EQ(chase.stepColour(1).red, 7);
    EXPECT_EQ(chase.stepColour(0), chase.stepColour(2));

    // The step's colour set from outside shows in the open picker.
    chase.setStepColour(1, RGBData::fromRgb(0, 50, 0));
    EXPECT_EQ(picker.colour(), RGBData::fromRgb(0, 50, 0));

    const RGBData before = chase.stepColour(1);
    const int reports = stepChanged.count();
    PopoverWidget::closeAllPopovers();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(chase.stepColour(1), before);
    EXPECT_EQ(stepChanged.count(), reports);
}

TEST_F(PickerPopoverTest, PickerOutlivingItsChaseEditorChangesNothing)
{
    auto chase = std::make_unique<TovikColourChaseEditor>(&window);
    chase->setGeometry(0, 100, 600, 80);
    chase->setStepCount(2);
    chase->setColourPicker(&picker, true);
    chase->show();
    QCoreApplication::processEvents();
    QTest::mouseClick(chase->findChildren<ColourButton*>().front(), Qt::LeftButton);
    ASSERT_TRUE(picker.isVisible());
    EXPECT_TRUE(picker.temperatureWidget()->isVisible());
    chase.reset();
    QSignalSpy changed(&picker, &Picker::colourChanged);
    emit picker.hueSaturationPicker()->colourSelectInProgress(60, 255);
    EXPECT_EQ(changed.count(), 1);
    PopoverWidget::closeAllPopovers();
}

} // namespace
