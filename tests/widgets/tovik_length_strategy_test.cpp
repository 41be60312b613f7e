// The application's length strategy (unit None shown as centimetres without decimals or suffix)
// and the timed drag through its clock and drag hooks.
#include "widgets/tovik_length_strategy.h"
#include "widgets/util/timed_drag.h"

#include <QDrag>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Zelkor::LengthUnit;

struct UnitCase
{
    LengthUnit stored;
    LengthUnit shown;
    int decimals;
    QString suffix;
};

TEST(TovikLengthStrategyTest, AnswersFollowTheStoredUnit)
{
    const UnitCase cases[] = {
        {LengthUnit::None, LengthUnit::Centimeters, 0, QString()},
        {LengthUnit::Millimeters, LengthUnit::Millimeters, 0, QStringLiteral("mm")},
        {LengthUnit::Centimeters, LengthUnit::Centimeters, 1, QStringLiteral("cm")},
        {LengthUnit::Meters, LengthUnit::Meters, 3, QStringLiteral("m")},
        {LengthUnit::Feet, LengthUnit::Feet, 2, QStringLiteral("ft")},
        {LengthUnit::Inches, LengthUnit::Inches, 0, QStringLiteral("\u2033")},
    };
    for (const UnitCase& c : cases) {
        TovikLengthStrategy strategy;
        strategy.setUnit(LengthUnit::Feet);
        strategy.setUnit(c.stored);
        EXPECT_EQ(strategy.unit(), c.shown) << int(c.stored);
        EXPECT_EQ(strategy.storedUnit(), c.stored);
        EXPECT_EQ(strategy.decimals(), c.decimals) << int(c.stored);
        EXPECT_EQ(strategy.unitSuffix(), c.suffix) << int(c.stored);
    }
}

TEST(TovikLengthStrategyTest, StartsWithoutAUnit)
{
    TovikLengthStrategy strategy;
    EXPECT_EQ(strategy.storedUnit(), LengthUnit::None);
    EXPECT_EQ(strategy.unit(), LengthUnit::Centimeters);
    EXPECT_TRUE(strategy.unitSuffix().isEmpty());
}

TEST(TovikLengthStrategyTest, TheSameUnitTwiceSignalsOnce)
{
    TovikLengthStrategy strategy;
    QSignalSpy changed(&strategy, &Zelkor::LengthStrategy::unitChanged);
    EXPECT_TRUE(strategy.setUnit(LengthUnit::Meters));
    EXPECT_FALSE(strategy.setUnit(LengthUnit::Meters));
    EXPECT_EQ(changed.count(), 1);
}

TEST(TovikLengthStrategyTest, CentimetresAfterNoneIsAChange)
{
    // None is shown as centimetres, but storing centimetres still changes the unit.
    TovikLengthStrategy strategy;
    QSignalSpy changed(&strategy, &Zelkor::LengthStrategy::unitChanged);
    EXPECT_TRUE(strategy.setUnit(LengthUnit::Centimeters));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(strategy.decimals(), 1);
}

// A drag that takes the given time on a scripted clock.
bool dragLasting(qint64 microseconds)
{
    qint64 now = 1000000;
    TimedDragHooks hooks;
    hooks.microseconds = [&] { return now; };
    hooks.exec = [&](QDrag&, Qt::DropActions) {
        now += microseconds;
        return Qt::IgnoreAction;
    };
    QObject source;
    return execTimedDrag(new QMimeData, Qt::CopyAction, &source, hooks);
}

TEST(ExecTimedDragTest, HalfASecondOrMoreIsAPlacement)
{
    const std::pair<qint64, bool> cases[] = {
        {400000, false}, {499999, false}, {500000, true}, {600000, true}, {0, false}};
    for (const auto& [duration, placed] : cases)
        EXPECT_EQ(dragLasting(duration), placed) << duration;
}

TEST(ExecTimedDragTest, TheDragCarriesTheDataSourceAndActions)
{
    QObject source;
    auto* data = new QMimeData;
    QDrag* seen = nullptr;
    Qt::DropActions seenActions;
    TimedDragHooks hooks;
    hooks.exec = [&](QDrag& drag, Qt::DropActions actions) {
        seen = &drag;
        seenActions = actions;
        EXPECT_EQ(drag.mimeData(), data);
        EXPECT_EQ(drag.source(), &source);
        return Qt::MoveAction;
    };
    EXPECT_FALSE(execTimedDrag(data, Qt::CopyAction | Qt::MoveAction, &source, hooks));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seenActions, Qt::CopyAction | Qt::MoveAction);
}

TEST(ExecTimedDragTest, AnInstantDragOnTheRealClockIsNoPlacement)
{
    // Without a clock hook the measured span of an instant drag is far below the threshold.
    TimedDragHooks hooks;
    hooks.exec = [](QDrag&, Qt::DropActions) { return Qt::IgnoreAction; };
    QObject source;
    EXPECT_FALSE(execTimedDrag(new QMimeData, Qt::CopyAction, &source, hooks));
}

} // namespace
