// The card frame of the static scene editor and its intensity and colour-mix cards, driven with
// real mouse and key events over a recording IcmyEditor; the intensity edit widget of the preset
// editors and the colour swatch button the cards are made of.
#include "support/recording_icmy_editor.h"

#include "widgets/scene/colour_swatch_button.h"
#include "widgets/scene/editor_card_widget.h"
#include "widgets/scene/icmy_editor_widget.h"
#include "widgets/scene/intensity_edit_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"

#include "widgets/theme_resources.h"

#include "zelkor_widgets/colour_picker.h"
#include "zelkor_widgets/input/colour_slider.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "card_input.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using SceneEditorTest::show;
using SceneEditorTest::typeInto;

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

TEST(EditorCardWidgetTest, ClearButtonIsHiddenAtFirstAndKeepsItsRoom)
{
    EditorCardWidget card;
    show(card, QSize(200, 200));
    EXPECT_FALSE(card.clearButton()->isVisible());
    EXPECT_TRUE(card.clearButton()->sizePolicy().retainSizeWhenHidden());
    EXPECT_FALSE(card.clearAction()->isEnabled());
    const QRect before = card.contentWidget()->geometry();
    EXPECT_GT(before.top(), 0);

    card.setClearable(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(card.clearButton()->isVisible());
    EXPECT_TRUE(card.clearAction()->isEnabled());
    EXPECT_EQ(card.contentWidget()->geometry(), before);
}

TEST(EditorCardWidgetTest, SettingTheSameClearableStateDoesNothing)
{
    EditorCardWidget card;
    show(card, QSize(200, 200));
    PaintCounter paints;
    card.contentWidget()->installEventFilter(&paints);
    QSignalSpy changed(card.clearAction(), &QAction::changed);
    card.setClearable(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(paints.count, 0);

    card.setClearable(true);
    QCoreApplication::processEvents();
    EXPECT_GT(changed.count(), 0);
    EXPECT_GT(paints.count, 0);
}

TEST(EditorCardWidgetTest, BorderIsButtonWhileClearableElseAlternateBase)
{
    EditorCardWidget card;
    QPalette palette = card.palette();
    palette.setColor(QPalette::Button, QColor(255, 0, 0));
    palette.setColor(QPalette::AlternateBase, QColor(0, 0, 255));
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    card.setPalette(palette);
    card.resize(200, 200);
    const auto topMiddle = [&card] {
        QWidget* frame = card.contentWidget();
        return frame->grab().toImage().pixelColor(frame->width() / 2, 0);
    };
    EXPECT_GT(topMiddle().blue(), 200);
    EXPECT_LT(topMiddle().red(), 60);
    card.setClearable(true);
    EXPECT_GT(topMiddle().red(), 200);
    EXPECT_LT(topMiddle().blue(), 60);
}

TEST(EditorCardWidgetTest, ClearActionTextAndIcon)
{
    registerThemeResources();
    const QStringList savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/light"), QStringLiteral(":/")});
    const auto restorePaths =
        qScopeGuard([&savedPaths] { QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths); });
    EditorCardWidget card;
    card.ensurePolished();
    EXPECT_EQ(card.clearAction()->text(), QStringLiteral("Clear"));
    EXPECT_FALSE(card.clearAction()->icon().isNull());

    // The Clear action runs the card's clear.
    struct CountingCard : EditorCardWidget
    {
        void clear() override { ++clears; }
        int clears = 0;
    } counting;
    counting.setClearable(true);
    counting.clearAction()->trigger();
    EXPECT_EQ(counting.clears, 1);
}

class IntensityCardTest : public ::testing::Test
{
protected:
    void SetUp() override { show(card, QSize(120, 400)); }
    ColourSwatchButton* levelButton(int index) const
    {
        return qobject_cast<ColourSwatchButton*>(
            card.levelColumn()->layout()->itemAt(index)->widget());
    }

    RecordingIcmyEditor adapter;
    IntensityEditorCardWidget card{&adapter};
};

TEST_F(IntensityCardTest, TwoLevelsBlankTheControlsAndKeepClear)
{
    adapter.show(RecordingIcmyEditor::level(2, 100), {});
    EXPECT_EQ(card.spinBox()->text(), QStringLiteral("100"));
    EXPECT_FLOAT_EQ(card.slider()->level(), 100.0f / 255.0f);
    EXPECT_TRUE(card.clearable());

    adapter.show(RecordingIcmyEditor::level(1, 100), {});
    EXPECT_TRUE(card.spinBox()->text().isEmpty());
    EXPECT_EQ(card.slider()->level(), -1.0f);
    EXPECT_TRUE(card.clearable());

    adapter.show(RecordingIcmyEditor::level(0), {});
    EXPECT_FALSE(card.clearable());
    // Showing the selection sent nothing back.
    EXPECT_TRUE(adapter.intensityCalls.empty());
}

TEST_F(IntensityCardTest, SliderTopAndLevelButtonsSendTheirLevels)
{
    ColourSlider* slider = card.slider();
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, 0));
    ASSERT_FALSE(adapter.intensityCalls.empty());
    EXPECT_EQ(adapter.intensityCalls.back(), 255);
    EXPECT_EQ(card.spinBox()->value(), 255);

    const struct
    {
        int index;
        int level;
    } cases[] = {{0, 255}, {1, 191}, {2, 127}, {3, 63}, {4, 0}};
    for (const auto& c : cases) {
        adapter.intensityCalls.clear();
        ColourSwatchButton* button = levelButton(c.index);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        ASSERT_EQ(adapter.intensityCalls.size(), 1u) << c.index;
        EXPECT_EQ(adapter.intensityCalls[0], c.level) << c.index;
    }
}

TEST_F(IntensityCardTest, TypedLevelMovesTheSliderAndIsSent)
{
    // The box refuses the digit that would take it beyond its range.
    typeInto(card.spinBox(), QStringLiteral("300"));
    ASSERT_FALSE(adapter.intensityCalls.empty());
    EXPECT_EQ(adapter.intensityCalls.back(), 30);
    EXPECT_EQ(card.spinBox()->value(), 30);
    adapter.intensityCalls.clear();
    typeInto(card.spinBox(), QStringLiteral("51"));
    ASSERT_FALSE(adapter.intensityCalls.empty());
    EXPECT_EQ(adapter.intensityCalls.back(), 51);
    EXPECT_FLOAT_EQ(card.slider()->level(), 51.0f / 255.0f);
}

TEST(ColourCardsTest, ClearOfBothCardsClearsTheAdapter)
{
    RecordingIcmyEditor adapter;
    IntensityEditorCardWidget intensity(&adapter);
    IcmyEditorWidget colour(&adapter);
    adapter.show(RecordingIcmyEditor::level(2, 10), {RGBData::fromRgb(1, 2, 3)});
    ASSERT_TRUE(intensity.clearable());
    ASSERT_TRUE(colour.clearable());
    intensity.clearAction()->trigger();
    colour.clearAction()->trigger();
    EXPECT_EQ(adapter.clearCalls, 2);
}

// Side by side, the intensity card and the colour card's "I" both speak of intensity: their tool
// tips say which intensity each is.
TEST(ColourCardsTest, BothIntensitiesSayWhoseTheyAre)
{
    RecordingIcmyEditor adapter;
    IntensityEditorCardWidget intensity(&adapter);
    IcmyEditorWidget colour(&adapter);
    adapter.show(RecordingIcmyEditor::level(2, 255), {RGBData::fromRgb(0, 0, 0)});
    const QString fixtures = intensity.slider()->toolTip();
    EXPECT_EQ(fixtures, QStringLiteral("Intensity of the selected fixtures: how far they are "
                                       "dimmed up, whatever their colour"));
    EXPECT_EQ(intensity.findChild<QSpinBox*>()->toolTip(), fixtures);
    for (const char* name : {"intensitySlider", "intensitySpinBox", "intensityVerticalSlider"}) {
        auto* row = colour.picker()->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->toolTip(),
                  QStringLiteral("Intensity of the colour: the brightest of its red, green and "
                                 "blue"))
            << name;
    }
}

// The picker reports a pick; the adapter's answer must not be pushed back into the picker.
TEST(ColourCardsTest, ThePickersOwnSendIsNotPushedBack)
{
    RecordingIcmyEditor adapter;
    // The adapter answers with the colour as the fixtures take it, which differs from the pick.
    adapter.echo = RGBData::fromRgb(1, 2, 3);
    IcmyEditorWidget card(&adapter);
    adapter.show(RecordingIcmyEditor::level(0),
                 {RGBData::fromRgb(10, 20, 30), RGBData::fromRgb(40, 50, 60)});
    EXPECT_FALSE(card.picker()->colour().mask & RGBData::RedBit);

    QSignalSpy picked(card.picker(), &ColourPicker::colourChanged);
    card.picker()->handleColourPicker(120, 255);
    ASSERT_EQ(picked.count(), 1);
    ASSERT_EQ(adapter.colourCalls.size(), 1u);
    EXPECT_EQ(card.picker()->colour(), picked.at(0).at(0).value<RGBData>());
    EXPECT_NE(card.picker()->colour().red, 1);
    EXPECT_TRUE(card.clearable());

    // Values that come from elsewhere do reach the picker.
    adapter.show(RecordingIcmyEditor::level(0), {RGBData::fromRgb(200, 0, 0)});
    EXPECT_EQ(card.picker()->colour().red, 200);
    adapter.show(RecordingIcmyEditor::level(0), {});
    EXPECT_FALSE(card.clearable());
}

TEST(IntensityEditWidgetTest, ValuesAboveTheMaximumBlankBothWithoutASignal)
{
    IntensityEditWidget widget;
    QSignalSpy changed(&widget, &IntensityEditWidget::valueChanged);
    widget.setValue(40);
    EXPECT_EQ(widget.spinBox()->text(), QStringLiteral("40"));
    EXPECT_FLOAT_EQ(widget.slider()->level(), 40.0f / 255.0f);
    for (const std::uint16_t above : {256, 1000, 65535}) {
        widget.setValue(40);
        widget.setValue(above);
        EXPECT_TRUE(widget.spinBox()->text().isEmpty()) << above;
        EXPECT_EQ(widget.slider()->level(), -1.0f) << above;
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST(IntensityEditWidgetTest, UserEditsEmitOncePerChange)
{
    IntensityEditWidget widget;
    show(widget, QSize(300, 40));
    QSignalSpy changed(&widget, &IntensityEditWidget::valueChanged);
    QSignalSpy pressed(&widget, &IntensityEditWidget::sliderPressed);
    QSignalSpy released(&widget, &IntensityEditWidget::sliderReleased);
    ColourSlider* slider = widget.slider();
    QTest::mouseClick(slider, Qt::LeftButton, {},
                      QPoint(slider->width() - 1, slider->height() / 2));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<quint16>(), 255);
    EXPECT_EQ(widget.spinBox()->value(), 255);
    // The same level again is no change.
    QTest::mouseClick(slider, Qt::LeftButton, {},
                      QPoint(slider->width() - 1, slider->height() / 2));
    EXPECT_EQ(changed.count(), 1);

    // Typing reports each keystroke's value: 1, then 12.
    typeInto(widget.spinBox(), QStringLiteral("12"));
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(2).at(0).value<quint16>(), 12);
    EXPECT_EQ(widget.value(), 12);
    EXPECT_FLOAT_EQ(slider->level(), 12.0f / 255.0f);
    // setValue of the value it holds changes nothing.
    widget.setValue(12);
    EXPECT_EQ(changed.count(), 3);
}

TEST(ColourSwatchButtonTest, LeftReleaseInsideEmitsItsData)
{
    ColourSwatchButton button;
    button.data = QVariant(42);
    EXPECT_EQ(button.sizeHint(), QSize(48, 48));
    EXPECT_EQ(button.minimumSizeHint(), QSize(48, 48));
    show(button, QSize(48, 48));
    QSignalSpy clicked(&button, &ColourSwatchButton::clicked);
    QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 0);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(47, 47));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<QVariant>().toInt(), 42);
}

TEST(ColourSwatchButtonTest, ValidColourFillsTheCard)
{
    ColourSwatchButton button;
    button.resize(48, 48);
    button.setColour(QColor(0, 200, 0));
    const QColor centre = button.grab().toImage().pixelColor(24, 24);
    EXPECT_EQ(centre, QColor(0, 200, 0));
}

} // namespace
