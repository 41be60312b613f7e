// The number and temperature inputs over a real project database with its usage records: user
// numbers skipping used ones while the object's own number counts as free, remote-device
// numbers per device type, and the temperature box and slider following each other.
#include "usage_tracker/usage_tracker_fixture.h"

#include "widgets/remote_device_number_spin_box.h"
#include "widgets/temperature_edit_widget.h"
#include "widgets/user_number_spin_box.h"

#include "zelkor_widgets/input/colour_slider.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr Archive::ArrayId groupKind = 5;
constexpr std::uint8_t deviceType = 101;

class NumberInputTest : public UsageTest::TrackerDatabaseTest
{
protected:
    void claimGroupNumbers(std::initializer_list<std::uint32_t> numbers)
    {
        edit([&] {
            for (const std::uint32_t number : numbers)
                UsageTracker::claimId(groupKind, number, false);
        });
    }

    void addDevices(std::uint8_t type, int first, int last)
    {
        edit([&] {
            for (int number = first; number <= last; ++number) {
                const std::uint8_t address[2] = {type, std::uint8_t(number)};
                UsageTracker::setRemoteDeviceAddress(address, Archive::ObjectId(number));
            }
        });
    }

    // A group box over the numbers 1 to 5 in use, 3 being the edited group's own.
    std::unique_ptr<UserNumberSpinBox> groupBox()
    {
        claimGroupNumbers({1, 2, 3, 4, 5});
        auto box = std::make_unique<UserNumberSpinBox>();
        box->objectKind = int(groupKind);
        box->ownNumber = 3;
        return box;
    }
};

struct StepCase
{
    int from;
    int steps;
    int expected;
};

TEST_F(NumberInputTest, UserNumberStepsSkipUsedNumbersButStopAtTheOwnOne)
{
    auto box = groupBox();
    const StepCase cases[] = {
        {2, 1, 3},  // the own number is never jumped over
        {3, 1, 6},  // from the own number on to the first free one
        {6, -1, 3}, // down again lands on the own number
        {3, -1, 3}, // nothing free below: no change
        {7, 1, 8},
    };
    for (const StepCase& c : cases) {
        box->setValue(c.from);
        QSignalSpy finished(box.get(), &QAbstractSpinBox::editingFinished);
        box->stepBy(c.steps);
        EXPECT_EQ(box->value(), c.expected) << c.from << " by " << c.steps;
        EXPECT_EQ(finished.count(), c.expected == c.from ? 0 : 1) << c.from;
    }
}

TEST_F(NumberInputTest, UserNumberArrowKeysUseTheSameSteps)
{
    auto box = groupBox();
    box->show();
    box->setValue(2);
    QTest::keyClick(box.get(), Qt::Key_Up);
    EXPECT_EQ(box->value(), 3);
    QTest::keyClick(box.get(), Qt::Key_Up);
    EXPECT_EQ(box->value(), 6);
}

TEST_F(NumberInputTest, UserNumberWithoutKindIgnoresItsArrows)
{
    claimGroupNumbers({1, 2, 3});
    UserNumberSpinBox box;
    EXPECT_FALSE(box.hasObjectKind());
    box.setValue(2);
    box.stepBy(1);
    box.stepBy(-1);
    EXPECT_EQ(box.value(), 2);
    box.objectKind = int(groupKind);
    EXPECT_TRUE(box.hasObjectKind());
    box.clearObjectKind();
    EXPECT_FALSE(box.hasObjectKind());
}

TEST_F(NumberInputTest, UserNumberFocusOutResetsAUsedTypedNumber)
{
    auto box = groupBox();
    QLineEdit other;
    box->show();
    other.show();
    struct TypedCase
    {
        const char* typed;
        int expected;
    };
    const TypedCase cases[] = {{"4", 3}, {"9", 9}, {"3", 3}};
    for (const TypedCase& c : cases) {
        box->setValue(3);
        box->activateWindow();
        box->setFocus();
        box->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(box->findChild<QLineEdit*>(), QString::fromLatin1(c.typed));
        other.setFocus();
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box.get(), &focusOut);
        EXPECT_EQ(box->value(), c.expected) << c.typed;
        EXPECT_EQ(box->cleanText(), QString::number(c.expected)) << c.typed;
    }
}

TEST_F(NumberInputTest, RemoteDeviceNumberTakesTheFirstFreeNumberOfItsTypes)
{
    addDevices(deviceType, 1, 199);
    RemoteDeviceNumberSpinBox box;
    box.setRange(1, 200);
    EXPECT_TRUE(box.setDeviceTypes({deviceType}));
    EXPECT_EQ(box.value(), 200);
    EXPECT_TRUE(box.isEnabled());
    // Another type's numbers are free.
    box.setDeviceType(deviceType + 1);
    EXPECT_EQ(box.value(), 1);
    EXPECT_FALSE(box.isNumberUsed(5));
    box.setDeviceTypes({std::uint8_t(deviceType + 1), deviceType});
    EXPECT_TRUE(box.isNumberUsed(5));
    EXPECT_EQ(box.value(), 200);
}

TEST_F(NumberInputTest, RemoteDeviceNumberAllUsedOrNoTypeLeavesTheBoxEmptyAndDisabled)
{
    addDevices(deviceType, 1, 200);
    RemoteDeviceNumberSpinBox box;
    box.setRange(1, 200);
    EXPECT_FALSE(box.setDeviceTypes({deviceType}));
    EXPECT_EQ(box.value(), 1);
    EXPECT_TRUE(box.findChild<QLineEdit*>()->text().isEmpty());
    EXPECT_FALSE(box.isEnabled());
    EXPECT_FALSE(box.setDeviceTypes({}));
    box.setDeviceType(RemoteDeviceNumberSpinBox::noDeviceType);
    EXPECT_TRUE(box.deviceTypes().isEmpty());
    EXPECT_FALSE(box.isEnabled());
}

TEST_F(NumberInputTest, RemoteDeviceNumberStepsAndFirstFreeSkipUsedNumbers)
{
    addDevices(deviceType, 3, 5);
    addDevices(deviceType, 198, 200);
    RemoteDeviceNumberSpinBox box;
    box.setRange(1, 200);
    ASSERT_TRUE(box.setDeviceTypes({deviceType}));
    box.setValue(2);
    QSignalSpy finished(&box, &QAbstractSpinBox::editingFinished);
    box.stepBy(1);
    EXPECT_EQ(box.value(), 6);
    box.stepBy(-1);
    EXPECT_EQ(box.value(), 2);
    EXPECT_EQ(finished.count(), 2);
    // Past 200 going up: nothing changes.
    box.setValue(197);
    box.stepBy(1);
    EXPECT_EQ(box.value(), 197);
    box.selectFirstFreeFrom(3);
    EXPECT_EQ(box.value(), 6);
    box.selectFirstFreeFrom(198);
    EXPECT_EQ(box.value(), 6);
    EXPECT_EQ(finished.count(), 3);
}

TEST_F(NumberInputTest, TemperatureSetValueMixedShowsNothingAndEmitsNothing)
{
    TemperatureEditWidget widget;
    auto* box = widget.findChild<QSpinBox*>();
    auto* slider = widget.findChild<ColourSlider*>();
    ASSERT_TRUE(box && slider);
    QSignalSpy changed(&widget, &TemperatureEditWidget::valueChanged);
    widget.setValue(300);
    EXPECT_TRUE(box->findChild<QLineEdit*>()->text().isEmpty());
    EXPECT_EQ(slider->level(), -1.0f);
    widget.setValue(51);
    EXPECT_EQ(box->value(), 51);
    EXPECT_FLOAT_EQ(slider->level(), 51.0f / 255.0f);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(widget.value(), 51);
}

TEST_F(NumberInputTest, TemperatureSliderAndSpinBoxFollowEachOther)
{
    TemperatureEditWidget widget;
    auto* box = widget.findChild<QSpinBox*>();
    auto* slider = widget.findChild<ColourSlider*>();
    ASSERT_TRUE(box && slider);
    const QGradientStops stops = slider->gradientStops();
    ASSERT_EQ(stops.size(), 3);
    EXPECT_EQ(stops[0].second, QColor(255, 128, 0));
    EXPECT_EQ(stops[1].second, QColor(Qt::white));
    EXPECT_EQ(stops[2].second, QColor(0, 128, 255));
    QSignalSpy changed(&widget, &TemperatureEditWidget::valueChanged);
    emit slider->levelChanged(0.5f);
    EXPECT_EQ(widget.value(), 127);
    EXPECT_EQ(box->value(), 127);
    // The same value again is no change.
    emit slider->levelChanged(0.5f);
    box->setValue(255);
    EXPECT_FLOAT_EQ(slider->level(), 1.0f);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].value<std::uint16_t>(), 127);
    EXPECT_EQ(changed[1][0].value<std::uint16_t>(), 255);
    QSignalSpy pressed(&widget, &TemperatureEditWidget::sliderPressed);
    emit slider->pressed();
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(widget.focusProxy(), box);
}

} // namespace
