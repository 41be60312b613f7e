// The colour swatch and temperature cards over a recording IcmyEditor, and the function editor
// card with its range buttons and fader over a recording ExtendedFunctionEditor, driven with real
// mouse and key events.
#include "support/kind_table_database.h"
#include "support/recording_extended_function_editor.h"
#include "support/recording_icmy_editor.h"

#include "widgets/scene/colour_swatch_card_widget.h"
#include "widgets/scene/colour_temperature_editor_card_widget.h"
#include "widgets/scene/colour_temperature_widget.h"
#include "widgets/scene/function_editor_widget.h"
#include "widgets/scene/function_range_button.h"
#include "widgets/scene/function_range_buttons.h"
#include "widgets/scene/function_slider.h"
#include "widgets/scene/tovik_colour_swatch_widget.h"
#include "widgets/vertical_label.h"

#include "model/function.h"

#include "archive/object_ptr.h"

#include "zelkor_widgets/colour_palette.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"
#include "zelkor_widgets/semi_scroll_area.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

#include "card_input.h"

namespace {

using Recorder = RecordingExtendedFunctionEditor;
using SceneEditorTest::show;

class NoSwatchProvider : public ColourSwatchDataProvider
{
public:
    ColourPalette* palette() override { return &colours; }
    void applyColour(const RGBData& colour) override { applied.push_back(colour); }
    bool canSaveColour() override { return false; }
    void saveColour() override {}
    void removeColour(const RGBData&) override {}

    ColourPalette colours;
    std::vector<RGBData> applied;
};

TEST(ColourTemperatureEditorCardTest, DifferentTemperaturesBlankTheWidgetAndOfferClear)
{
    RecordingIcmyEditor adapter;
    ColourTemperatureEditorCardWidget card(&adapter);
    show(card, QSize(160, 400));
    QSpinBox* box = card.temperatureWidget()->spinBox();

    adapter.showTemperature(RecordingIcmyEditor::level(2, 90));
    EXPECT_EQ(box->value(), 90);
    EXPECT_TRUE(card.clearable());

    adapter.showTemperature(RecordingIcmyEditor::level(1, 90));
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(card.clearable());
    card.clearAction()->trigger();
    EXPECT_EQ(adapter.clearCalls, 1);

    adapter.showTemperature(RecordingIcmyEditor::level(0));
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(card.clearable());
    EXPECT_FALSE(card.clearButton()->isVisible());
    // Showing values sends nothing back.
    EXPECT_TRUE(adapter.temperatureCalls.empty());
}

TEST(ColourTemperatureEditorCardTest, TypedTemperatureGoesToTheAdapter)
{
    RecordingIcmyEditor adapter;
    ColourTemperatureEditorCardWidget card(&adapter);
    show(card, QSize(160, 400));
    SceneEditorTest::typeInto(card.temperatureWidget()->spinBox(), QStringLiteral("200"));
    ASSERT_FALSE(adapter.temperatureCalls.empty());
    EXPECT_EQ(adapter.temperatureCalls.back(), 200);
}

TEST(ColourSwatchCardTest, ClearDoesNothingAndResetScrollsToTop)
{
    NoSwatchProvider provider;
    for (int i = 0; i < 200; ++i)
        provider.colours.addColour(RGBData::fromRgb(std::uint8_t(i), 10, std::uint8_t(255 - i)));
    ColourSwatchCardWidget card(&provider);
    show(card, QSize(160, 200));
    EXPECT_FALSE(card.clearable());
    card.clear();
    card.clearAction()->trigger();
    EXPECT_TRUE(provider.applied.empty());
    EXPECT_FALSE(card.clearable());

    QScrollBar* bar = card.swatchWidget()->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    card.resetScroll();
    EXPECT_EQ(bar->value(), bar->minimum());
}

FunctionRange named(const char* name, std::int32_t span, std::uint8_t flags = 0)
{
    return FunctionRange{QString::fromUtf8(name), span, flags};
}

class FunctionEditorCardTest : public KindTableDatabaseTest
{
protected:
    static constexpr std::int32_t gobo = 15;

    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([] {
            Archive::ObjectId id = gobo;
            Archive::addObject(getArrayIdForType<Function>(), id,
                               Archive::ObjectPtr<Function>::create(
                                   QStringLiteral("Gobo Wheel"), Function::wellKnownCategory(15)));
        });
        card = std::make_unique<FunctionEditorWidget>(&adapter);
    }
    void TearDown() override
    {
        card.reset();
        KindTableDatabaseTest::TearDown();
    }

    void open(std::vector<FunctionRange> ranges, QSize size = QSize(140, 360))
    {
        adapter.ranges[gobo] = std::move(ranges);
        card->setFunction(gobo);
        show(*card, size);
    }
    FunctionRangeButton* buttonOfRange(std::uint64_t range)
    {
        return card->rangeButtons()->buttonForRange(range);
    }
    std::int32_t state(std::uint64_t range) { return buttonOfRange(range)->state(); }
    const FunctionValue& lastSent()
    {
        EXPECT_FALSE(adapter.sent.empty());
        static FunctionValue none;
        return adapter.sent.empty() ? none : adapter.sent.back().second;
    }

    Recorder adapter;
    std::unique_ptr<FunctionEditorWidget> card;
};

TEST_F(FunctionEditorCardTest, OneRangeShowsTheFaderWhoseEndsSendTheRangeEnds)
{
    open({named("", 255, 0x01)});
    EXPECT_TRUE(card->sliderMode());
    EXPECT_EQ(card->stack()->currentWidget(), card->slider());
    EXPECT_TRUE(card->spinBox()->isVisible());
    EXPECT_EQ(card->rangeButtons()->count(), 0);
    EXPECT_EQ(card->label()->text(), QStringLiteral("Gobo Wheel"));

    FunctionSlider* slider = card->slider();
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, 0));
    EXPECT_EQ(lastSent().rangeIndex, 0);
    EXPECT_EQ(lastSent().position, 65536);
    EXPECT_EQ(lastSent().option, -1);
    const QPoint bottom(slider->width() / 2, slider->height());
    QTest::mousePress(slider, Qt::LeftButton, {}, bottom);
    EXPECT_EQ(lastSent().position, 0);

    // The adapter's answer shows as a mark and a number, and sends nothing back.
    const std::size_t sentBefore = adapter.sent.size();
    adapter.show(gobo, {Recorder::at(0, 32768)});
    EXPECT_EQ(slider->values(), std::vector<std::uint32_t>{32768});
    EXPECT_EQ(card->spinBox()->value(), 128);
    EXPECT_EQ(adapter.sent.size(), sentBefore);
    EXPECT_TRUE(card->clearable());
}

// A card reads a well-known function's name in the user's English: with the program's US English
// translation the stored "Colour" of a new project's function table shows as "Color", while a
// name of a library's own ("Gobo Wheel") shows as it is.
TEST_F(FunctionEditorCardTest, AWellKnownFunctionsNameReadsAsUsEnglish)
{
    QTranslator american;
    ASSERT_TRUE(american.load(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lang.qm"))));
    ASSERT_TRUE(QCoreApplication::installTranslator(&american));
    constexpr std::int32_t colour = 11;
    edit([] {
        Archive::ObjectId id = colour;
        Archive::addObject(
            getArrayIdForType<Function>(), id,
            Archive::ObjectPtr<Function>::create(Function::wellKnownName(colour),
                                                 Function::wellKnownCategory(colour)));
    });
    adapter.ranges[colour] = {named("", 255, 0x01)};
    card->setFunction(colour);
    EXPECT_EQ(card->label()->text(), QStringLiteral("Color"));
    open({named("", 255, 0x01)});
    EXPECT_EQ(card->label()->text(), QStringLiteral("Gobo Wheel"));
    QCoreApplication::removeTranslator(&american);
}

// A card already open follows a switch of language made while it shows (Preferences, "Language"):
// the name turns to US English and back, without the card being set up again.
TEST_F(FunctionEditorCardTest, AWellKnownFunctionsNameFollowsALanguageSwitch)
{
    constexpr std::int32_t colourTemperature = 4;
    edit([] {
        Archive::ObjectId id = colourTemperature;
        Archive::addObject(
            getArrayIdForType<Function>(), id,
            Archive::ObjectPtr<Function>::create(Function::wellKnownName(colourTemperature),
                                                 Function::wellKnownCategory(colourTemperature)));
    });
    adapter.ranges[colourTemperature] = {named("", 255, 0x01)};
    card->setFunction(colourTemperature);
    show(*card, QSize(140, 360));
    ASSERT_EQ(card->label()->text(), QStringLiteral("Colour Temperature"));

    QTranslator american;
    ASSERT_TRUE(american.load(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lang.qm"))));
    ASSERT_TRUE(QCoreApplication::installTranslator(&american));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(card->label()->text(), QStringLiteral("Color Temperature"));

    QCoreApplication::removeTranslator(&american);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(card->label()->text(), QStringLiteral("Colour Temperature"));
}

TEST_F(FunctionEditorCardTest, OneSingleValueRangeShowsAnEmptyButtonPageAndNoSpinBox)
{
    open({named("Open", 0, 0x04)});
    adapter.show(gobo, {Recorder::at(0, 0)});
    EXPECT_FALSE(card->sliderMode());
    EXPECT_EQ(card->stack()->currentWidget(), card->scrollArea());
    EXPECT_EQ(card->rangeButtons()->count(), 0);
    EXPECT_FALSE(card->spinBox()->isVisible());
    EXPECT_TRUE(card->clearable());
    card->clearAction()->trigger();
    EXPECT_EQ(adapter.cleared, std::vector<std::int32_t>{gobo});
}

TEST_F(FunctionEditorCardTest, ValuesInDifferentRangesMarkBothPartialAndHideTheSpinBox)
{
    open({named("Open", 9), named("Star", 20), named("Dots", 20)});
    adapter.show(gobo, {Recorder::at(0, 0), Recorder::at(1, 100)});
    EXPECT_EQ(state(0), FunctionRangeButton::Partial);
    EXPECT_EQ(state(1), FunctionRangeButton::Partial);
    EXPECT_EQ(state(2), FunctionRangeButton::None);
    EXPECT_FALSE(card->spinBox()->isEnabled());
    EXPECT_FALSE(card->spinBox()->isVisible());
    EXPECT_TRUE(card->clearButton()->isVisible());
}

TEST_F(FunctionEditorCardTest, OneRangeAtDifferentPositionsStepsFromTheRangeStart)
{
    for (const bool centred : {false, true}) {
        SCOPED_TRACE(centred);
        adapter.sent.clear();
        open({named("A", 10), named("B", 10), named("C", 10),
              named("Spin", 100, centred ? 0x02 : 0)});
        adapter.show(gobo, {Recorder::at(3, 1000), Recorder::at(3, 50000)});
        EXPECT_EQ(state(3), FunctionRangeButton::Full);
        EXPECT_EQ(state(0), FunctionRangeButton::None);
        ZelkorDoubleSpinBox* box = card->spinBox();
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->isEnabled());
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_TRUE(adapter.sent.empty());

        box->setFocus();
        QTest::keyClick(box, Qt::Key_Up);
        EXPECT_EQ(lastSent().rangeIndex, 3);
        EXPECT_EQ(lastSent().position, centred ? 32768 : 0);
    }
}

TEST_F(FunctionEditorCardTest, CentredRangeNumbersFromMinusHalfItsSpan)
{
    open({named("Index", 255), named("Rotate", 255, 0x02)});
    FunctionRangeButton* rotate = buttonOfRange(1);
    ASSERT_NE(rotate, nullptr);
    QTest::mouseClick(rotate, Qt::LeftButton);
    EXPECT_EQ(lastSent().rangeIndex, 1);
    EXPECT_EQ(lastSent().position, 0x7fff);

    adapter.show(gobo, {Recorder::at(1, 0x7fff)});
    EXPECT_EQ(card->spinBox()->minimum(), -127);
    EXPECT_EQ(card->spinBox()->maximum(), 128);
    EXPECT_EQ(card->spinBox()->value(), 0);

    QTest::mouseClick(buttonOfRange(0), Qt::LeftButton);
    EXPECT_EQ(lastSent().rangeIndex, 0);
    EXPECT_EQ(lastSent().position, 0);
}

TEST_F(FunctionEditorCardTest, UnnamedRangesGetAButtonOnlyAsTheDefaultRange)
{
    open({named("", 10), named("", 10, 0x01), named("Shake", 10)});
    FunctionRangeButtons* buttons = card->rangeButtons();
    ASSERT_EQ(buttons->count(), 2);
    EXPECT_EQ(buttons->button(0)->text(), QStringLiteral("%"));
    EXPECT_EQ(buttons->button(1)->text(), QStringLiteral("Shake"));
    EXPECT_EQ(buttonOfRange(0), nullptr);
}

// A range passed over must not shift the others: each button stands for its own range.
TEST_F(FunctionEditorCardTest, ButtonsAfterASkippedRangeEditAndShowTheirOwnRange)
{
    open({named("", 10), named("Open", 10), named("Shake", 30)});
    ASSERT_EQ(card->rangeButtons()->count(), 2);
    QTest::mouseClick(card->rangeButtons()->button(1), Qt::LeftButton);
    EXPECT_EQ(lastSent().rangeIndex, 2);

    adapter.show(gobo, {Recorder::at(2, 0)});
    EXPECT_EQ(card->rangeButtons()->button(1)->state(), FunctionRangeButton::Full);
    EXPECT_EQ(card->rangeButtons()->button(0)->state(), FunctionRangeButton::None);
    EXPECT_EQ(card->spinBox()->maximum(), 30);
}

TEST_F(FunctionEditorCardTest, NoValueLeavesEverythingBlankAndNotClearable)
{
    open({named("Open", 10), named("Shake", 30)});
    adapter.show(gobo, {Recorder::at(1, 10)});
    adapter.show(gobo, {});
    EXPECT_EQ(state(0), FunctionRangeButton::None);
    EXPECT_EQ(state(1), FunctionRangeButton::None);
    EXPECT_TRUE(card->slider()->values().empty());
    EXPECT_FALSE(card->spinBox()->isEnabled());
    EXPECT_TRUE(card->spinBox()->text().isEmpty());
    EXPECT_FALSE(card->clearable());
}

TEST_F(FunctionEditorCardTest, HundredsOfRangesAndUnknownRangeIndicesStayCalm)
{
    std::vector<FunctionRange> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(i % 3 == 0 ? named("", 0) : named(qPrintable(QString::number(i)), i % 5));
    open(many, QSize(140, 300));
    EXPECT_EQ(card->rangeButtons()->count(), 200);
    adapter.show(gobo, {Recorder::at(299, 100)});
    EXPECT_EQ(state(299), FunctionRangeButton::Full);
    EXPECT_GT(card->scrollArea()->verticalScrollBar()->value(), 0);

    adapter.show(gobo, {Recorder::at(1000, 100)});
    EXPECT_TRUE(card->spinBox()->text().isEmpty());
    EXPECT_FALSE(card->spinBox()->isEnabled());
    // A range of span 0: the box stays blank.
    adapter.show(gobo, {Recorder::at(5, 100)});
    EXPECT_TRUE(card->spinBox()->text().isEmpty());
    QTest::mouseClick(buttonOfRange(298), Qt::LeftButton);
    EXPECT_EQ(lastSent().rangeIndex, 298);
}

TEST(FunctionSliderTest, SignalsFollowTheNumberOfValues)
{
    qRegisterMetaType<std::optional<std::uint32_t>>();
    FunctionSlider slider;
    QSignalSpy changed(&slider, &FunctionSlider::valueChanged);
    slider.setValue(10);
    slider.setValue(10);
    ASSERT_EQ(changed.count(), 1);
    slider.setValues({1, 2});
    ASSERT_EQ(changed.count(), 2);
    EXPECT_FALSE(changed.at(1).at(0).value<std::optional<std::uint32_t>>().has_value());
    slider.setValues({1, 2});
    slider.clearValues();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(slider.values().empty());
    EXPECT_EQ(slider.sizeHint(), QSize(20, 100));
}

} // namespace
