// The day-in-month spin box (range per month, wrapping, silent clamping) and the month combo box
// (translated names, silent setter, language change).
#include "zelkor_widgets/input/day_in_month_spin_box.h"
#include "zelkor_widgets/input/month_combo_box.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

namespace day_and_month_test {

struct RangeCase
{
    Zelkor::Month month;
    bool leapYear;
    int maximum; // from the Gregorian calendar
};

class DayInMonthRange : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(DayInMonthRange, UpFromTheLastDayWrapsToTheFirst)
{
    const RangeCase c = GetParam();
    DayInMonthSpinBox box;
    box.setLeapYear(c.leapYear);
    box.setMonth(c.month);
    EXPECT_EQ(box.spinBox()->maximum(), c.maximum);
    EXPECT_EQ(box.spinBox()->minimum(), 1);
    box.setDay(c.maximum);
    QSignalSpy changed(&box, &DayInMonthSpinBox::dayChanged);
    box.show();
    box.spinBox()->setFocus();
    QTest::keyClick(box.spinBox(), Qt::Key_Up);
    EXPECT_EQ(box.day(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    QTest::keyClick(box.spinBox(), Qt::Key_Down);
    EXPECT_EQ(box.day(), c.maximum);
}

INSTANTIATE_TEST_SUITE_P(Months, DayInMonthRange,
                         ::testing::Values(RangeCase{Zelkor::January, false, 31},
                                           RangeCase{Zelkor::February, false, 28},
                                           RangeCase{Zelkor::February, true, 29},
                                           RangeCase{Zelkor::April, false, 30},
                                           RangeCase{Zelkor::December, true, 31},
                                           RangeCase{Zelkor::NoMonth, false, 31}));

TEST(DayInMonthSpinBox, StartsWithoutMonthOnDayOne)
{
    DayInMonthSpinBox box;
    EXPECT_EQ(box.month(), Zelkor::NoMonth);
    EXPECT_FALSE(box.isLeapYear());
    EXPECT_EQ(box.day(), 1);
    EXPECT_EQ(box.spinBox()->maximum(), 31);
    EXPECT_TRUE(box.spinBox()->wrapping());
}

TEST(DayInMonthSpinBox, ShorterMonthClampsTheDaySilently)
{
    DayInMonthSpinBox box;
    box.setMonth(Zelkor::January);
    box.setDay(31);
    QSignalSpy changed(&box, &DayInMonthSpinBox::dayChanged);
    box.setMonth(Zelkor::April);
    EXPECT_EQ(box.day(), 30);
    box.setMonth(Zelkor::February);
    EXPECT_EQ(box.day(), 28);
    box.setLeapYear(true);
    EXPECT_EQ(box.spinBox()->maximum(), 29);
    EXPECT_EQ(changed.count(), 0);
}

TEST(DayInMonthSpinBox, SetDayIsSilentAndTypingIsNot)
{
    DayInMonthSpinBox box;
    QSignalSpy changed(&box, &DayInMonthSpinBox::dayChanged);
    box.setDay(12);
    EXPECT_EQ(box.day(), 12);
    EXPECT_EQ(changed.count(), 0);
    box.show();
    box.spinBox()->setFocus();
    box.spinBox()->selectAll();
    QTest::keyClicks(box.spinBox(), QStringLiteral("7"));
    EXPECT_EQ(box.day(), 7);
    EXPECT_EQ(changed.count(), 1);
}

TEST(MonthComboBox, ListsTheTwelveMonthsAndStartsOnJanuary)
{
    MonthComboBox combo;
    ASSERT_EQ(combo.comboBox()->count(), 12);
    EXPECT_EQ(combo.comboBox()->itemText(0), QStringLiteral("January"));
    EXPECT_EQ(combo.comboBox()->itemText(11), QStringLiteral("December"));
    EXPECT_EQ(combo.currentMonth(), Zelkor::January);
    EXPECT_EQ(QMetaType::type("Zelkor::Month"), qMetaTypeId<Zelkor::Month>());
    EXPECT_EQ(combo.comboBox()->itemData(4).userType(), qMetaTypeId<Zelkor::Month>());
}

TEST(MonthComboBox, SetMonthIsSilentAndNoMonthSelectsNothing)
{
    MonthComboBox combo;
    QSignalSpy selected(&combo, &MonthComboBox::monthSelected);
    combo.setMonth(Zelkor::September);
    EXPECT_EQ(combo.comboBox()->currentIndex(), 8);
    EXPECT_EQ(combo.currentMonth(), Zelkor::September);
    combo.setMonth(Zelkor::NoMonth);
    EXPECT_EQ(combo.comboBox()->currentIndex(), -1);
    EXPECT_EQ(combo.currentMonth(), Zelkor::NoMonth);
    EXPECT_EQ(selected.count(), 0);
}

TEST(MonthComboBox, ChoosingWithTheKeyboardReportsTheMonth)
{
    MonthComboBox combo;
    combo.setMonth(Zelkor::May);
    QSignalSpy selected(&combo, &MonthComboBox::monthSelected);
    combo.show();
    combo.comboBox()->setFocus();
    QTest::keyClick(combo.comboBox(), Qt::Key_Down);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<Zelkor::Month>(), Zelkor::June);
}

TEST(MonthComboBox, LanguageChangeRetranslatesWithoutSignal)
{
    MonthComboBox combo;
    combo.setMonth(Zelkor::March);
    combo.show();
    QSignalSpy selected(&combo, &MonthComboBox::monthSelected);
    QTranslator translator;
    ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/kit_test_de.qm")));
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QApplication::processEvents();
    EXPECT_EQ(combo.comboBox()->itemText(2), QString::fromUtf8("M\xc3\xa4rz"));
    EXPECT_EQ(combo.currentMonth(), Zelkor::March);
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QApplication::processEvents();
    EXPECT_EQ(combo.comboBox()->itemText(2), QStringLiteral("March"));
    EXPECT_EQ(selected.count(), 0);
}

} // namespace day_and_month_test
