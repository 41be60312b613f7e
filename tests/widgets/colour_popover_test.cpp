// The colour picker popover and its handler: the shared picker moving between popovers, the
// callbacks it calls, the recent colours it keeps and the ARGB values of the handler.
#include "widgets/colour_picker_widget.h"
#include "widgets/colour_popover_handler.h"
#include "zelkor_widgets/colour_button.h"
#include "zelkor_widgets/colour_picker.h"
#include "zelkor_widgets/colour_swatch.h"
#include "zelkor_widgets/colour_swatch_widget.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace colour_popover_test {

constexpr RGBData red = RGBData::fromRgb(255, 0, 0);
constexpr RGBData green = RGBData::fromRgb(0, 255, 0);
constexpr RGBData blue = RGBData::fromRgb(0, 0, 255);
constexpr RGBData yellow = RGBData::fromRgb(255, 255, 0);
constexpr RGBData cyan = RGBData::fromRgb(0, 255, 255);
constexpr RGBData grey = RGBData::fromRgb(100, 100, 100);

void deleteClosedPopovers()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ColourPickerWidget* pickerOf(const PopoverWidget::Handle& handle)
{
    return qobject_cast<ColourPickerWidget*>(PopoverWidget::contentWidget(handle));
}

// The colour picker of the popover open in the window (popovers have no meta-object of their own).
ColourPickerWidget* openPicker(QWidget& window)
{
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* popover = dynamic_cast<PopoverWidget*>(child);
        if (popover && popover->isVisible())
            return qobject_cast<ColourPickerWidget*>(popover->content());
    }
    return nullptr;
}

// The picker inside a picker widget: setting its colour from outside the widget stands for the
// user choosing a colour in it.
ColourPicker* innerPicker(QWidget* widget)
{
    return widget->findChild<ColourPicker*>();
}

class ColourPopoverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerRgbDataMetaTypes();
        recents.setCapacity(3);
        recents.activate();
        window.resize(800, 700);
        auto* layout = new QVBoxLayout(&window);
        first = new ColourButton;
        second = new ColourButton;
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addStretch();
        first->setColour(red);
        second->setColour(green);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override
    {
        PopoverWidget::closeAllPopovers();
        deleteClosedPopovers();
    }

    std::vector<RGBData> recentColours() const { return recents.colours(); }

    ColourSwatch recents;
    QWidget window;
    ColourButton* first = nullptr;
    ColourButton* second = nullptr;
};

TEST_F(ColourPopoverTest, ColourPopoverOpensTheSharedPickerAtTheButton)
{
    const PopoverWidget::Handle handle =
        ColourPickerWidget::show(first, Qt::BottomEdge, nullptr, nullptr, true, true);
    ASSERT_TRUE(PopoverWidget::isOpen(handle));
    ColourPickerWidget* picker = pickerOf(handle);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->colour(), red);
    EXPECT_EQ(picker->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(innerPicker(picker)->options(), ColourPicker::ShowAlpha | ColourPicker::ShowTemperature);
    EXPECT_GE(innerPicker(picker)->minimumWidth(), 340);
    EXPECT_TRUE(handle.popover()->closeButtonVisible());

    PopoverWidget::closePopover(handle);
    deleteClosedPopovers();
    const PopoverWidget::Handle again =
        ColourPickerWidget::show(second, Qt::RightEdge, nullptr, nullptr, false, false);
    EXPECT_EQ(pickerOf(again), picker);
    EXPECT_EQ(picker->colour(), green);
    EXPECT_EQ(innerPicker(picker)->options(), ColourPicker::Options());
}

TEST_F(ColourPopoverTest, ColourPopoverSecondOpenClosesTheFirstAndReportsItsColourOnce)
{
    std::vector<RGBData> firstClosed;
    std::vector<RGBData> secondClosed;
    const PopoverWidget::Handle firstHandle = ColourPickerWidget::show(
        first, Qt::BottomEdge, nullptr, [&](const RGBData& c) { firstClosed.push_back(c); },
        false, false);
    ASSERT_TRUE(PopoverWidget::isOpen(firstHandle));
    const QPointer<PopoverWidget> firstPopover = firstHandle.popover();

    const PopoverWidget::Handle secondHandle = ColourPickerWidget::show(
        second, Qt::BottomEdge, nullptr, [&](const RGBData& c) { secondClosed.push_back(c); },
        false, false);
    EXPECT_EQ(firstClosed, std::vector<RGBData>{red});
    EXPECT_TRUE(secondClosed.empty());
    ASSERT_TRUE(PopoverWidget::isOpen(secondHandle));
    EXPECT_TRUE(firstPopover.isNull() || !firstPopover->isVisible());
    deleteClosedPopovers();
    EXPECT_FALSE(PopoverWidget::isOpen(firstHandle));
    EXPECT_EQ(pickerOf(secondHandle)->colour(), green);

    PopoverWidget::closePopover(secondHandle);
    deleteClosedPopovers();
    EXPECT_EQ(firstClosed, std::vector<RGBData>{red});
    EXPECT_EQ(secondClosed, std::vector<RGBData>{green});
}

TEST_F(ColourPopoverTest, ColourPopoverPickedColoursGoToTheCallbackOrTheButton)
{
    // Without a colour callback the anchor takes the colour.
    PopoverWidget::Handle handle =
        ColourPickerWidget::show(first, Qt::BottomEdge, nullptr, nullptr, false, false);
    ColourPickerWidget* picker = pickerOf(handle);
    ASSERT_NE(picker, nullptr);
    QSignalSpy changed(picker, &ColourPickerWidget::colourChanged);
    innerPicker(picker)->setColour(blue);
    EXPECT_EQ(first->colour(), blue);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<RGBData>(), blue);

    // With one, the callback hears it and the button stays as it was.
    std::vector<RGBData> heard;
    handle = ColourPickerWidget::show(second, Qt::BottomEdge,
                                      [&](const RGBData& c) { heard.push_back(c); }, nullptr,
                                      false, false);
    innerPicker(picker)->setColour(yellow);
    EXPECT_EQ(heard, std::vector<RGBData>{yellow});
    EXPECT_EQ(second->colour(), green);
    EXPECT_EQ(first->colour(), blue);

    // Blocked signals keep the callback quiet; the signal itself is blocked too.
    picker->blockSignals(true);
    innerPicker(picker)->setColour(cyan);
    picker->blockSignals(false);
    EXPECT_EQ(heard, std::vector<RGBData>{yellow});
    EXPECT_EQ(picker->colour(), cyan);
}

TEST_F(ColourPopoverTest, ColourPopoverRecentsTakePickedColoursReplacedFromOutside)
{
    ColourPickerWidget picker;
    picker.setParent(&window);
    picker.QWidget::show();
    picker.setColour(grey);
    EXPECT_EQ(recentColours(), std::vector<RGBData>(3, RGBData()));

    // Set from outside only: nothing enters the recents.
    picker.setColour(blue);
    EXPECT_EQ(recentColours(), std::vector<RGBData>(3, RGBData()));

    // Picked, then replaced from outside: the picked colour enters the recents.
    innerPicker(&picker)->setColour(red);
    EXPECT_EQ(picker.colour(), red);
    picker.setColour(grey);
    EXPECT_EQ(recentColours(), (std::vector<RGBData>{red, RGBData(), RGBData()}));
    innerPicker(&picker)->setColour(yellow);
    picker.setColour(grey);
    EXPECT_EQ(recentColours(), (std::vector<RGBData>{yellow, red, RGBData()}));

    // Taken from the recents row: reported once and not added again.
    auto* row = picker.findChild<ColourSwatchWidget*>();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->count(), 3);
    ASSERT_EQ(row->widgetAt(1)->colour(), red);
    QSignalSpy changed(&picker, &ColourPickerWidget::colourChanged);
    row->widgetAt(1)->click();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<RGBData>(), red);
    EXPECT_EQ(picker.colour(), red);
    EXPECT_EQ(innerPicker(&picker)->colour(), red);
    picker.setColour(blue);
    EXPECT_EQ(recentColours(), (std::vector<RGBData>{yellow, red, RGBData()}));

    // Setting the same colour again changes nothing.
    innerPicker(&picker)->setColour(cyan);
    picker.setColour(cyan);
    EXPECT_EQ(recentColours(), (std::vector<RGBData>{yellow, red, RGBData()}));

    // Hidden after a pick: the pick enters the recents.
    picker.hide();
    EXPECT_EQ(recentColours(), (std::vector<RGBData>{cyan, yellow, red}));
    picker.setParent(nullptr);
}

TEST_F(ColourPopoverTest, ColourPopoverSeveralColoursLeaveTheColourUnset)
{
    ColourPickerWidget picker;
    picker.setColour(red);
    innerPicker(&picker)->setColour(blue);
    picker.setColours({red, green});
    EXPECT_EQ(picker.colour(), RGBData());
    picker.setColour(yellow);
    EXPECT_EQ(recentColours(), std::vector<RGBData>(3, RGBData()));
}

TEST_F(ColourPopoverTest, ColourPopoverClosedOnSeveralColoursReportsNothing)
{
    std::vector<RGBData> closed;
    PopoverWidget::Handle handle = ColourPickerWidget::show(
        first, Qt::BottomEdge, nullptr, [&](const RGBData& c) { closed.push_back(c); }, false,
        false);
    ColourPickerWidget* picker = pickerOf(handle);
    ASSERT_NE(picker, nullptr);
    picker->setColours({red, green});
    PopoverWidget::closePopover(handle);
    deleteClosedPopovers();
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(first->colour(), red);

    // The handler's form component keeps its colour too.
    ColourPopoverHandler handler;
    window.layout()->addWidget(handler.button());
    handler.setColour(0xFF0000FFu);
    QSignalSpy changed(&handler, &ColourPopoverHandler::colourChanged);
    handler.showPopover();
    picker = openPicker(window);
    ASSERT_NE(picker, nullptr);
    picker->setColours({red, green});
    PopoverWidget::closeAllPopovers();
    deleteClosedPopovers();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(handler.colour(), 0xFF0000FFu);
}

TEST_F(ColourPopoverTest, ColourPopoverRecentsRowIsRefreshedWhenShown)
{
    recents.addColour(cyan);
    const PopoverWidget::Handle handle =
        ColourPickerWidget::show(first, Qt::BottomEdge, nullptr, nullptr, false, false);
    auto* row = pickerOf(handle)->findChild<ColourSwatchWidget*>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->swatch(), &recents);
    ASSERT_GE(row->count(), 1);
    EXPECT_EQ(row->widgetAt(0)->colour(), cyan);
}

TEST_F(ColourPopoverTest, ColourPopoverWithoutAnActiveSwatchMakesOne)
{
    recents.deactivate();
    const PopoverWidget::Handle handle =
        ColourPickerWidget::show(first, Qt::BottomEdge, nullptr, nullptr, false, false);
    ColourSwatch* made = ColourSwatch::activeSwatch();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &recents);
    auto* row = pickerOf(handle)->findChild<ColourSwatchWidget*>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->swatch(), made);
    innerPicker(pickerOf(handle))->setColour(blue);
    PopoverWidget::closePopover(handle);
    EXPECT_EQ(made->colours().front(), blue);
    made->deactivate();
}

TEST_F(ColourPopoverTest, ColourPopoverTabOrderRunsThroughPickerAndRecents)
{
    ColourPickerWidget picker;
    QWidget before;
    QWidget after;
    EXPECT_EQ(picker.setTabOrder(&before, &after), &after);
    EXPECT_NE(picker.setTabOrder(&before, nullptr), nullptr);
}

TEST_F(ColourPopoverTest, ColourPopoverHandlerColourPutsAlphaInTheTopByte)
{
    ColourPopoverHandler handler;
    ASSERT_NE(handler.button(), nullptr);
    EXPECT_EQ(handler.button()->parent(), nullptr);
    struct Case
    {
        RGBData colour;
        QRgb argb;
    };
    const std::vector<Case> cases = {
        {RGBData(255, 0, 0, 128, 128, RGBData::AllChannels), 0x80FF0000u},
        {RGBData(0x12, 0x34, 0x56, 0xFF, 128, RGBData::AllChannels), 0xFF123456u},
        {RGBData(0, 0, 0, 0, 128, RGBData::AllChannels), 0x00000000u},
    };
    for (const Case& c : cases) {
        handler.button()->setColour(c.colour);
        EXPECT_EQ(handler.colour(), c.argb);
        handler.setColour(0x01020304u);
        handler.setColour(c.argb);
        EXPECT_EQ(handler.button()->colour(), c.colour);
        EXPECT_EQ(handler.colour(), c.argb);
    }
}

TEST_F(ColourPopoverTest, ColourPopoverHandlerSetColourEmitsNothing)
{
    ColourPopoverHandler handler;
    window.layout()->addWidget(handler.button());
    handler.setColour(0xFF00FF00u);
    QSignalSpy changed(&handler, &ColourPopoverHandler::colourChanged);
    QSignalSpy clicked(handler.button(), &ColourButton::clicked);

    handler.setColour(0x80FF0000u);
    EXPECT_EQ(changed.count(), 0);

    // With its popover open, the picker shows the new colour, still without a report.
    handler.button()->click();
    EXPECT_EQ(clicked.count(), 1);
    ColourPickerWidget* picker = openPicker(window);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->colour(), RGBData(255, 0, 0, 128, 128, RGBData::AllChannels));
    handler.setColour(0xFF0000FFu);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(picker->colour(), blue);

    // A pick is reported, and so is the colour on closing.
    innerPicker(picker)->setColour(yellow);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), 0xFFFFFF00u);
    // Replacing the picked colour from outside puts it in the recents.
    handler.setColour(0xFF00FFFFu);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(recentColours().front(), yellow);
    PopoverWidget::closeAllPopovers();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toUInt(), 0xFF00FFFFu);
}

TEST_F(ColourPopoverTest, ColourPopoverHandlerOptionsReachThePicker)
{
    ColourPopoverHandler handler;
    EXPECT_EQ(handler.popoverEdge(), Qt::BottomEdge);
    EXPECT_FALSE(handler.showsAlpha());
    EXPECT_FALSE(handler.showsTemperature());
    window.layout()->addWidget(handler.button());
    handler.setShowAlpha(true);
    handler.showPopover();
    ColourPickerWidget* picker = openPicker(window);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(innerPicker(picker)->options(), ColourPicker::Options(ColourPicker::ShowAlpha));
}

TEST_F(ColourPopoverTest, ColourPopoverHandlerGoneBeforeItsPopoverIsSafe)
{
    auto handler = std::make_unique<ColourPopoverHandler>();
    QPointer<ColourButton> button = handler->button();
    window.layout()->addWidget(button);
    handler->showPopover();
    ColourPickerWidget* picker = openPicker(window);
    ASSERT_NE(picker, nullptr);

    handler.reset();
    EXPECT_TRUE(button.isNull());
    // The shared picker still calls the gone handler's callbacks: they do nothing.
    innerPicker(picker)->setColour(yellow);
    PopoverWidget::closeAllPopovers();
    deleteClosedPopovers();
}

TEST_F(ColourPopoverTest, ColourPopoverHandlerButtonDestroyedByItsParent)
{
    ColourPopoverHandler handler;
    {
        QWidget parent;
        handler.button()->setParent(&parent);
    }
    EXPECT_EQ(handler.button(), nullptr);
    EXPECT_EQ(handler.colour(), 0u);
    handler.setColour(0xFF123456u);
    handler.showPopover();
}

} // namespace colour_popover_test
