// The length box keeps whole millimetres and shows them in the strategy's unit, and takes its
// place in a tab order.
#include "zelkor_widgets/input/length_spin_box.h"

#include "zelkor_core/default_length_strategy.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace length_spin_box_test {

using Zelkor::LengthUnit;

class LengthSpinBoxTest : public ::testing::Test
{
protected:
    QLineEdit* edit() const { return box.widget()->findChild<QLineEdit*>(); }
    void type(const QString& text)
    {
        box.widget()->setFocus();
        edit()->selectAll();
        QTest::keyClicks(edit(), text);
        QTest::keyClick(edit(), Qt::Key_Return);
    }

    std::shared_ptr<Zelkor::DefaultLengthStrategy> strategy =
        std::make_shared<Zelkor::DefaultLengthStrategy>();
    LengthSpinBox box{strategy};
};

TEST_F(LengthSpinBoxTest, ShownInTheUnitAndFollowingItsChangesSilently)
{
    box.setRange(0, 10000);
    strategy->setUnit(LengthUnit::Meters);
    QSignalSpy values(&box, &LengthSpinBox::valueChanged);
    box.setValue(1234);
    EXPECT_EQ(box.widget()->cleanText(), QStringLiteral("1.234"));
    EXPECT_EQ(box.widget()->suffix(), QStringLiteral("m"));
    strategy->setUnit(LengthUnit::Centimeters);
    EXPECT_EQ(box.widget()->cleanText(), QStringLiteral("123.4"));
    EXPECT_EQ(box.value(), 1234.0);
    box.setValue(1500);
    strategy->setUnit(LengthUnit::Meters);
    EXPECT_EQ(box.widget()->cleanText(), QStringLiteral("1.5"));
    EXPECT_EQ(values.count(), 0);
}

TEST_F(LengthSpinBoxTest, UnitRoundTripKeepsTheStoredMillimetres)
{
    box.setValue(10);
    strategy->setUnit(LengthUnit::Feet);
    // 10 mm shows as 0.03 ft, which is 9.1 mm; the stored length stays 10.
    EXPECT_EQ(box.widget()->cleanText(), QStringLiteral("0.03"));
    EXPECT_EQ(box.value(), 10.0);
    strategy->setUnit(LengthUnit::Millimeters);
    EXPECT_EQ(box.widget()->cleanText(), QStringLiteral("10"));
}

TEST_F(LengthSpinBoxTest, TypedLengthsAreStoredInWholeMillimetres)
{
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    struct Case
    {
        LengthUnit unit;
        const char* typed;
        double stored;
    };
    // 25.4, 76.2 and 3.048 mm, rounded; a digit beyond the range is refused as typed.
    const Case cases[] = {{LengthUnit::Inches, "1", 25},
                          {LengthUnit::Inches, "3", 76},
                          {LengthUnit::Feet, "0.01", 3},
                          {LengthUnit::Centimeters, "12.3", 123},
                          {LengthUnit::Millimeters, "5000", 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        strategy->setUnit(c.unit);
        box.setValue(200);
        QSignalSpy values(&box, &LengthSpinBox::valueChanged);
        type(QString::fromLatin1(c.typed));
        ASSERT_EQ(values.count(), 1);
        EXPECT_EQ(values[0][0].toDouble(), c.stored);
        EXPECT_EQ(box.value(), c.stored);
    }
}

TEST_F(LengthSpinBoxTest, InnerRangeFollowsTheUnit)
{
    struct Case
    {
        LengthUnit unit;
        double maximum;
        int decimals;
        double step;
    };
    const Case cases[] = {{LengthUnit::Millimeters, 1000, 0, 1},
                          {LengthUnit::Meters, 1, 3, 0.001},
                          {LengthUnit::Feet, 3.28, 2, 0.01},
                          {LengthUnit::Centimeters, 100, 1, 0.1}};
    for (const Case& c : cases) {
        strategy->setUnit(c.unit);
        EXPECT_EQ(box.widget()->minimum(), 0.0);
        EXPECT_DOUBLE_EQ(box.widget()->maximum(), c.maximum);
        EXPECT_EQ(box.widget()->decimals(), c.decimals);
        EXPECT_DOUBLE_EQ(box.widget()->singleStep(), c.step);
    }
    strategy->setUnit(LengthUnit::Meters);
    box.setValue(800);
    box.setRange(0, 500);
    EXPECT_EQ(box.value(), 500.0);
    EXPECT_DOUBLE_EQ(box.widget()->maximum(), 0.5);
}

TEST_F(LengthSpinBoxTest, SteppingAnEmptiedBoxReportsMillimetres)
{
    box.widget()->setOption(ZelkorDoubleSpinBox::EmitStepsWhenEmpty, true);
    const std::pair<LengthUnit, double> cases[] = {{LengthUnit::Feet, 25.4},
                                                   {LengthUnit::Inches, 25.4},
                                                   {LengthUnit::Meters, 100},
                                                   {LengthUnit::Centimeters, 10},
                                                   {LengthUnit::Millimeters, 10}};
    for (const auto& c : cases) {
        strategy->setUnit(c.first);
        box.widget()->clear();
        QSignalSpy steps(&box, &LengthSpinBox::valueStepped);
        box.widget()->stepBy(1);
        box.widget()->stepBy(-2);
        ASSERT_EQ(steps.count(), 2);
        EXPECT_DOUBLE_EQ(steps[0][0].toDouble(), c.second);
        EXPECT_DOUBLE_EQ(steps[1][0].toDouble(), -2 * c.second);
    }
}

TEST_F(LengthSpinBoxTest, UnitChangeKeepsAnEmptiedBoxEmpty)
{
    box.setValue(300);
    box.widget()->clear();
    strategy->setUnit(LengthUnit::Meters);
    EXPECT_TRUE(box.widget()->cleared());
    EXPECT_TRUE(box.widget()->cleanText().isEmpty());
    EXPECT_EQ(box.value(), 300.0);
}

// A form that creates its length boxes before the editors that precede them and then sets the
// tab order: Tab follows that order through the length boxes' inner boxes.
TEST(LengthSpinBoxTabOrder, TheBoxTakesItsPlaceInATabOrderSetOnIt)
{
    auto units = std::make_shared<Zelkor::DefaultLengthStrategy>();
    QWidget form;
    auto* x = new LengthSpinBox(units, &form);
    auto* y = new LengthSpinBox(units, &form);
    auto* name = new QLineEdit(&form);
    auto* count = new QSpinBox(&form);
    QWidget::setTabOrder(name, x);
    QWidget::setTabOrder(x, count);
    QWidget::setTabOrder(count, y);
    form.show();
    QApplication::setActiveWindow(&form);
    name->setFocus(Qt::TabFocusReason);
    for (QWidget* next : {static_cast<QWidget*>(x->widget()), static_cast<QWidget*>(count),
                          static_cast<QWidget*>(y->widget())}) {
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(form.focusWidget(), next);
    }
}

} // namespace length_spin_box_test
