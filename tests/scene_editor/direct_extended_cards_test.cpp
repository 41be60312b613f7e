// The direct colour card with its faders over a recording DirectColourEditor, and the extended
// functions card over a recording ExtendedFunctionEditor: order of the function cards, reuse by
// position, and the "Show more" toggle.
#include "support/kind_table_database.h"
#include "support/recording_direct_colour_editor.h"
#include "support/recording_extended_function_editor.h"

#include "widgets/scene/direct_colour_editor_widget.h"
#include "widgets/scene/direct_parameter_widget.h"
#include "widgets/scene/extended_function_editor_widget.h"
#include "widgets/scene/function_editor_widget.h"

#include "components/lx_engine/playback/hue_components.h"

#include "model/function.h"

#include "archive/object_ptr.h"

#include "zelkor_widgets/input/colour_slider.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include <QAction>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "card_input.h"

namespace {

using SceneEditorTest::show;

TEST(DirectColourEditorCardTest, NoEntriesLeaveOnlyTheStretch)
{
    RecordingDirectColourEditor adapter;
    DirectColourEditorWidget card(&adapter);
    adapter.offer({QStringLiteral("Red"), QStringLiteral("Lime")});
    EXPECT_EQ(card.rowLayout()->count(), 3);
    adapter.offer({});
    EXPECT_TRUE(card.parameters().empty());
    ASSERT_EQ(card.rowLayout()->count(), 1);
    EXPECT_NE(card.rowLayout()->itemAt(0)->spacerItem(), nullptr);
}

TEST(DirectColourEditorCardTest, FadersFollowTheEntryOrderBeforeTheStretch)
{
    RecordingDirectColourEditor adapter;
    DirectColourEditorWidget card(&adapter);
    adapter.offer({QStringLiteral("White"), QStringLiteral("Amber"), QStringLiteral("Red")});
    QHBoxLayout* row = card.rowLayout();
    ASSERT_EQ(row->count(), 4);
    QStringList order;
    for (int i = 0; i < 3; ++i)
        order << static_cast<DirectParameterWidget*>(row->itemAt(i)->widget())->name();
    EXPECT_EQ(order, QStringList({"White", "Amber", "Red"}));
    EXPECT_NE(row->itemAt(3)->spacerItem(), nullptr);
}

TEST(DirectColourEditorCardTest, AbsentChannelIsBlankAndAdapterLevelsSendNothing)
{
    RecordingDirectColourEditor adapter;
    DirectColourEditorWidget card(&adapter);
    show(card, QSize(300, 360));
    adapter.offer({QStringLiteral("Red"), QStringLiteral("Green")});
    adapter.show({{QStringLiteral("Red"), 200}}, true);
    DirectParameterWidget* red = card.parameters().at(QStringLiteral("Red"));
    DirectParameterWidget* green = card.parameters().at(QStringLiteral("Green"));
    EXPECT_EQ(red->spinBox()->value(), 200);
    EXPECT_NEAR(red->slider()->level(), 200.0 / 255.0, 1e-4);
    EXPECT_TRUE(green->spinBox()->text().isEmpty());
    EXPECT_LT(green->slider()->level(), 0.0f);
    EXPECT_TRUE(adapter.sent.empty());
    EXPECT_TRUE(card.clearable());

    adapter.show({}, false);
    EXPECT_FALSE(card.clearable());
    card.setClearable(true);
    card.clearAction()->trigger();
    EXPECT_EQ(adapter.releases, 1);
}

TEST(DirectColourEditorCardTest, AFaderMoveSendsExactlyOneLevel)
{
    RecordingDirectColourEditor adapter;
    DirectColourEditorWidget card(&adapter);
    show(card, QSize(300, 360));
    adapter.offer({QStringLiteral("Amber")});
    DirectParameterWidget* amber = card.parameters().at(QStringLiteral("Amber"));
    QCoreApplication::processEvents();
    ColourSlider* slider = amber->slider();
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, 0));
    ASSERT_EQ(adapter.sent.size(), 1u);
    EXPECT_EQ(adapter.sent[0].first, QStringLiteral("Amber"));
    EXPECT_EQ(adapter.sent[0].second, 255);
    EXPECT_EQ(amber->spinBox()->value(), 255);

    SceneEditorTest::typeInto(amber->spinBox(), QStringLiteral("17"));
    ASSERT_FALSE(adapter.sent.empty());
    EXPECT_EQ(adapter.sent.back().second, 17);
}

TEST(DirectColourEditorCardTest, SliderColourIsTheNamedColourOrWhite)
{
    // The built-in table: no files below these folders.
    loadHueComponents(QStringLiteral("/nonexistent"), QStringLiteral("/nonexistent"),
                      QStringLiteral("/nonexistent"));
    ASSERT_TRUE(findHueComponents(QStringLiteral("Red")).has_value());
    EXPECT_EQ(DirectParameterWidget::channelColour(QStringLiteral("Red")),
              hueComponentsToColour(*findHueComponents(QStringLiteral("Red"))));
    EXPECT_EQ(DirectParameterWidget::channelColour(QStringLiteral("Ultraviolet-ish")),
              QColor(Qt::white));
    DirectParameterWidget fader;
    fader.setChannel({QStringLiteral("Lime"), {}});
    EXPECT_EQ(fader.slider()->referenceColour(),
              hueComponentsToColour(*findHueComponents(QStringLiteral("Lime"))));
}

class ExtendedFunctionCardsTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        // Functions 10 to 14 with categories of lowest bits 3, 0, 0, 1 and none.
        edit([] {
            const std::vector<std::pair<Archive::ObjectId, std::uint8_t>> functions = {
                {10, 0x08 | 0x40}, {11, 0x01}, {12, 0x03}, {13, 0x02 | 0x10}, {14, 0}};
            for (const auto& [wanted, category] : functions) {
                Archive::ObjectId id = wanted;
                Archive::addObject(getArrayIdForType<Function>(), id,
                                   Archive::ObjectPtr<Function>::create(
                                       QStringLiteral("F%1").arg(wanted), category));
            }
        });
        widget = std::make_unique<ExtendedFunctionEditorWidget>(&adapter);
    }
    void TearDown() override
    {
        widget.reset();
        KindTableDatabaseTest::TearDown();
    }
    std::vector<std::int32_t> shownIds() const
    {
        std::vector<std::int32_t> ids;
        for (FunctionEditorWidget* card : widget->cards())
            ids.push_back(card->functionId());
        return ids;
    }

    RecordingExtendedFunctionEditor adapter;
    std::unique_ptr<ExtendedFunctionEditorWidget> widget;
};

TEST_F(ExtendedFunctionCardsTest, CardsOrderByLowestCategoryBitThenId)
{
    adapter.offer({10, 11, 12, 13, 14});
    EXPECT_EQ(shownIds(), (std::vector<std::int32_t>{14, 11, 12, 13, 10}));
}

TEST_F(ExtendedFunctionCardsTest, FewerFunctionsDeleteTheLastCardsAndKeepTheFirst)
{
    adapter.offer({10, 11, 12, 13});
    ASSERT_EQ(widget->cards().size(), 4u);
    FunctionEditorWidget* first = widget->cards()[0];
    FunctionEditorWidget* second = widget->cards()[1];
    QPointer<FunctionEditorWidget> third = widget->cards()[2];
    adapter.offer({12, 10});
    ASSERT_EQ(widget->cards().size(), 2u);
    EXPECT_EQ(widget->cards()[0], first);
    EXPECT_EQ(widget->cards()[1], second);
    EXPECT_TRUE(third.isNull());
    EXPECT_EQ(shownIds(), (std::vector<std::int32_t>{12, 10}));
}

TEST_F(ExtendedFunctionCardsTest, ToggleIsHiddenWithoutFunctionsAndKeepsItsState)
{
    show(*widget, QSize(600, 360));
    EXPECT_FALSE(widget->toggleAction()->isVisible());
    EXPECT_EQ(widget->toggleAction()->text(), QStringLiteral("Show more"));
    EXPECT_EQ(widget->toggleAction()->toolTip().contains(
                  QStringLiteral("Show extended controls for the selected fixtures")),
              true);
    adapter.offer({11});
    EXPECT_TRUE(widget->toggleAction()->isVisible());
    EXPECT_FALSE(widget->cardsWidget()->isVisible());

    QTest::mouseClick(widget->toggleButton(), Qt::LeftButton);
    EXPECT_TRUE(widget->toggleAction()->isChecked());
    EXPECT_TRUE(widget->cardsWidget()->isVisible());
    EXPECT_EQ(widget->toggleAction()->text(), QStringLiteral("Show less"));
    EXPECT_TRUE(widget->toggleAction()->toolTip().contains(
        QStringLiteral("Hide extended controls for the selected fixtures")));

    adapter.offer({});
    EXPECT_FALSE(widget->toggleAction()->isVisible());
    EXPECT_TRUE(widget->toggleAction()->isChecked());
    adapter.offer({12});
    EXPECT_TRUE(widget->cardsWidget()->isVisible());
}

} // namespace
