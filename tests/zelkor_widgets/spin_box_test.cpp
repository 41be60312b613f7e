// The kit's numeric spin boxes: trimmed texts, emptied boxes that step, delta mode and angles.
#include "zelkor_widgets/input/delta_double_spin_box.h"
#include "zelkor_widgets/input/delta_spin_box.h"
#include "zelkor_widgets/input/rotation_spin_box.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace spin_box_test {

QLineEdit* editOf(QAbstractSpinBox& box)
{
    return box.findChild<QLineEdit*>();
}

TEST(ZelkorDoubleSpinBox, TrailingZerosAreTrimmedButTheSizeIsUntrimmed)
{
    ZelkorDoubleSpinBox plain;
    plain.setDecimals(3);
    plain.setRange(0, 100);
    const QSize untrimmed = plain.sizeHint();

    ZelkorDoubleSpinBox box;
    box.setDecimals(3);
    box.setRange(0, 100);
    box.setOption(ZelkorDoubleSpinBox::TrimTrailingZeros, true);
    struct Case
    {
        double value;
        const char* shown;
    };
    const Case cases[] = {{1.25, "1.25"}, {3.0, "3"},     {0.0, "0"},
                          {10.0, "10"},   {12.5, "12.5"}, {0.105, "0.105"}};
    for (const Case& c : cases) {
        box.setValue(c.value);
        EXPECT_EQ(editOf(box)->text(), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(box.sizeHint(), untrimmed);
    EXPECT_EQ(box.options(), int(ZelkorDoubleSpinBox::TrimTrailingZeros));
}

TEST(ZelkorDoubleSpinBox, EmptiedBoxReportsStepsWhenAsked)
{
    ZelkorDoubleSpinBox box;
    box.setRange(2, 50);
    box.setValue(7);
    box.setOption(ZelkorDoubleSpinBox::EmitStepsWhenEmpty, true);
    box.clear();
    EXPECT_TRUE(box.cleared());
    QSignalSpy steps(&box, &ZelkorDoubleSpinBox::valueStepped);
    QSignalSpy values(&box, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    box.stepBy(1);
    box.stepBy(-1);
    ASSERT_EQ(steps.count(), 2);
    EXPECT_EQ(steps[0][0].toDouble(), 1.0);
    EXPECT_EQ(steps[1][0].toDouble(), -1.0);
    EXPECT_TRUE(editOf(box)->text().isEmpty());
    EXPECT_EQ(values.count(), 0);
    EXPECT_TRUE(box.cleared());
}

// The arrow keys of an emptied box, whose hidden value may sit at either end of the range.
TEST(ZelkorDoubleSpinBox, ArrowKeysStepAnEmptiedBoxAtEitherEndOfItsRange)
{
    struct Case
    {
        const char* what;
        double hiddenValue;
        Qt::Key key;
        bool emitSteps;
        double expectedStep; // with emitSteps
    };
    const Case cases[] = {
        {"down at the minimum", 2, Qt::Key_Down, true, -1.0},
        {"up at the maximum", 50, Qt::Key_Up, true, 1.0},
        {"down at the minimum, no steps", 2, Qt::Key_Down, false, 0},
        {"up at the maximum, no steps", 50, Qt::Key_Up, false, 0},
    };
    for (const Case& c : cases) {
        ZelkorDoubleSpinBox box;
        box.setRange(2, 50);
        box.setValue(c.hiddenValue);
        box.setOption(ZelkorDoubleSpinBox::EmitStepsWhenEmpty, c.emitSteps);
        box.clear();
        QSignalSpy steps(&box, &ZelkorDoubleSpinBox::valueStepped);
        QSignalSpy values(&box, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
        QTest::keyClick(&box, c.key);
        if (c.emitSteps) {
            ASSERT_EQ(steps.count(), 1) << c.what;
            EXPECT_EQ(steps[0][0].toDouble(), c.expectedStep) << c.what;
            EXPECT_TRUE(editOf(box)->text().isEmpty()) << c.what;
        } else {
            // An emptied box takes its minimum on the first step, whichever the direction.
            ASSERT_EQ(values.count(), 1) << c.what;
            EXPECT_EQ(values[0][0].toDouble(), 2.0) << c.what;
            EXPECT_FALSE(box.cleared()) << c.what;
        }
    }
}

TEST(ZelkorDoubleSpinBox, EmptiedBoxStepsToTheMinimumOtherwise)
{
    ZelkorDoubleSpinBox box;
    box.setRange(2, 50);
    box.setValue(2);
    box.clear();
    QSignalSpy values(&box, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    QSignalSpy textChanges(&box, &QDoubleSpinBox::textChanged);
    box.stepBy(1);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values[0][0].toDouble(), 2.0);
    EXPECT_EQ(textChanges.count(), 1);
    EXPECT_EQ(editOf(box)->text(), QStringLiteral("2.00"));
    EXPECT_FALSE(box.cleared());
    // Stepping a box with a value is ordinary.
    box.stepBy(1);
    EXPECT_EQ(box.value(), 3.0);
}

TEST(ZelkorDoubleSpinBox, TypedValueCommitsOnEnterAndClampsToTheRange)
{
    ZelkorDoubleSpinBox box;
    box.setRange(0, 10);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    QSignalSpy values(&box, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    editOf(box)->selectAll();
    QTest::keyClicks(editOf(box), QStringLiteral("4.5"));
    EXPECT_EQ(values.count(), 0);
    QTest::keyClick(editOf(box), Qt::Key_Return);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values[0][0].toDouble(), 4.5);
    // Focus in selects the text.
    box.clearFocus();
    box.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(editOf(box)->selectedText(), editOf(box)->text());
}

TEST(DeltaSpinBox, DeltaModeShowsNothingReportsStepsAndRestoresTheSuffix)
{
    DeltaSpinBox box;
    box.setRange(0, 100);
    box.setSuffix(QStringLiteral(" px"));
    box.setValue(40);
    QSignalSpy values(&box, QOverload<int>::of(&QSpinBox::valueChanged));
    box.setDeltaMode(true);
    EXPECT_TRUE(editOf(box)->text().isEmpty());
    EXPECT_TRUE(box.suffix().isEmpty());
    EXPECT_EQ(box.value(), 100);
    EXPECT_EQ(values.count(), 0);

    QSignalSpy steps(&box, &DeltaSpinBox::valueStepped);
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    ASSERT_EQ(steps.count(), 3);
    EXPECT_EQ(steps[0][0].toInt(), 1);
    EXPECT_EQ(steps[2][0].toInt(), -1);
    EXPECT_EQ(box.value(), 100);

    box.setDeltaMode(false);
    EXPECT_EQ(box.suffix(), QStringLiteral(" px"));
    EXPECT_EQ(editOf(box)->text(), QStringLiteral("100 px"));
    EXPECT_EQ(values.count(), 0);
}

// Both arrows stay enabled at the limits, in both modes.
class StepProbe : public DeltaSpinBox
{
public:
    using DeltaSpinBox::stepEnabled;
};

TEST(DeltaSpinBox, ArrowsStayEnabledAtTheMaximum)
{
    StepProbe box;
    box.setRange(0, 10);
    box.setValue(10);
    EXPECT_EQ(box.stepEnabled(),
              QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled);
}

TEST(DeltaDoubleSpinBox, DeltaModeReportsRealSteps)
{
    DeltaDoubleSpinBox box;
    box.setRange(0, 10);
    box.setSuffix(QStringLiteral(" s"));
    box.setValue(2.5);
    box.setDeltaMode(true);
    EXPECT_TRUE(editOf(box)->text().isEmpty());
    QSignalSpy steps(&box, &DeltaDoubleSpinBox::valueStepped);
    box.stepBy(3);
    ASSERT_EQ(steps.count(), 1);
    EXPECT_EQ(steps[0][0].toDouble(), 3.0);
    EXPECT_EQ(box.value(), 2.5);
    box.setDeltaMode(false);
    EXPECT_EQ(editOf(box)->text(), QStringLiteral("2.50 s"));
}

TEST(RotationSpinBox, AnglesAreNormalised)
{
    const int cases[][2] = {{0, 0},      {180, 180}, {-179, -179}, {181, -179}, {360, 0},
                            {-180, 180}, {-360, 0},  {270, -90},   {540, 180},  {-181, 179}};
    for (const auto& c : cases) {
        int angle = c[0];
        EXPECT_EQ(RotationSpinBox::normalizedAngle(angle), c[1]) << c[0];
        EXPECT_EQ(angle, c[1]);
    }
}

TEST(RotationSpinBox, SteppingPastOneEightyAndTypingShowNormalisedAngles)
{
    RotationSpinBox box;
    box.setValue(180);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.value(), 181);
    EXPECT_EQ(editOf(box)->text(), QStringLiteral("-179\u00B0"));

    editOf(box)->selectAll();
    QTest::keyClicks(editOf(box), QStringLiteral("270"));
    QTest::keyClick(editOf(box), Qt::Key_Return);
    EXPECT_EQ(box.value(), -90);
}

} // namespace spin_box_test
