// The recurrence and exception editors: the inputs a pattern fills (its own data, else the
// reference date's weekday and week of the month), the pattern emitted from each page, and the
// exception list's sorted rows, refused duplicates, never-reversed ranges (also while a date is
// typed digit by digit), read-only state and height, which is its rows'.
#include "helpers/exception_date_range_list_edit.h"
#include "helpers/flag_check_boxes.h"
#include "helpers/recurrence_edit.h"

#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using Scheduling::DateRange;
using Scheduling::RecurrencePattern;
using Scheduling::RecurrenceType;

template <class T> T* part(const QWidget& widget, const char* name)
{
    return widget.findChild<T*>(QString::fromLatin1(name));
}

TEST(RecurrenceEditTest, APatternFillsItsInputsAndTheReferenceDateTheRest)
{
    RecurrenceEdit edit;
    edit.ensurePolished();
    QSignalSpy finished(&edit, &RecurrenceEdit::editingFinished);
    auto* interval = part<QSpinBox>(edit, "daysEdit");
    auto* weekly = part<FlagCheckBoxes>(edit, "weeklyPicker");
    auto* weeks = part<FlagCheckBoxes>(edit, "monthlyWeekPicker");
    auto* days = part<FlagCheckBoxes>(edit, "monthlyDayPicker");
    auto* date = part<QSpinBox>(edit, "monthlyDateEdit");
    auto* type = part<QComboBox>(edit, "typeEdit");
    ASSERT_TRUE(interval && weekly && weeks && days && date && type);

    RecurrencePattern daily;
    daily.makeDaily(3);
    edit.setRule(daily, QDate(2024, 3, 7)); // a Thursday, in the first week
    EXPECT_EQ(interval->value(), 3);
    EXPECT_EQ(type->currentText(), "Daily");
    EXPECT_EQ(weekly->flags(), 8u);
    EXPECT_EQ(weeks->flags(), 1u);
    EXPECT_EQ(date->value(), 7);

    RecurrencePattern weeklyRule;
    weeklyRule.makeWeekly(1 | 16);
    edit.setRule(weeklyRule, QDate(2024, 3, 29));
    EXPECT_EQ(interval->value(), 1);
    EXPECT_EQ(weekly->flags(), 17u);
    EXPECT_EQ(weeks->flags(), 16u); // the 29th is in the last week
    EXPECT_EQ(days->flags(), 16u);  // a Friday

    RecurrencePattern monthly;
    monthly.makeMonthlyOnWeekDay(2, 4);
    edit.setRule(monthly, QDate(2024, 3, 29));
    EXPECT_EQ(weekly->flags(), 0u);
    EXPECT_EQ(weeks->flags(), 2u);
    EXPECT_EQ(days->flags(), 4u);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(weeks->checkBox(16)->text(), "Last");
}

TEST(RecurrenceEditTest, EachPageEmitsItsPattern)
{
    RecurrenceEdit edit;
    edit.ensurePolished();
    QSignalSpy finished(&edit, &RecurrenceEdit::editingFinished);
    RecurrencePattern onDate;
    onDate.makeMonthlyOnDate(5);
    edit.setRule(onDate, QDate(2024, 1, 5));
    part<QSpinBox>(edit, "monthlyDateEdit")->setValue(31);
    ASSERT_EQ(finished.count(), 1);
    const auto emitted = finished.last().at(0).value<RecurrencePattern>();
    EXPECT_EQ(emitted.type(), RecurrenceType::MonthlyOnDate);
    EXPECT_EQ(emitted.getDayOfMonth(), 31);

    auto* type = part<QComboBox>(edit, "typeEdit");
    type->setCurrentIndex(type->findData(int(RecurrenceType::Weekly)));
    const auto weekly = finished.last().at(0).value<RecurrencePattern>();
    EXPECT_EQ(weekly.type(), RecurrenceType::Weekly);
    EXPECT_EQ(weekly.getWeeklyDays(), 16u); // 5 January 2024 was a Friday

    part<FlagCheckBoxes>(edit, "weeklyPicker")->checkBox(1)->click();
    EXPECT_EQ(finished.last().at(0).value<RecurrencePattern>().getWeeklyDays(), 17u);

    type->setCurrentIndex(type->findData(int(RecurrenceType::Daily)));
    part<QSpinBox>(edit, "daysEdit")->setValue(4);
    const auto daily = finished.last().at(0).value<RecurrencePattern>();
    EXPECT_EQ(daily.type(), RecurrenceType::Daily);
    EXPECT_EQ(daily.getInterval(), 4);
}

class ExceptionListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.resize(300, 300);
        list.show();
        list.setRanges(
            {{QDate(2024, 5, 1), QDate(2024, 5, 3)}, {QDate(2024, 1, 1), QDate(2024, 1, 1)}});
    }
    ExceptionDateRangeListEdit list;
};

TEST_F(ExceptionListTest, RowsStaySortedAndDuplicatesChangeNothing)
{
    QSignalSpy added(&list, &ExceptionDateRangeListEdit::rangeAdded);
    ASSERT_EQ(list.ranges().size(), 2u);
    EXPECT_EQ(list.ranges().front().first, QDate(2024, 1, 1));
    list.addRange({QDate(2024, 5, 1), QDate(2024, 5, 3)});
    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(list.ranges().size(), 2u);
    list.addRange({QDate(2024, 3, 1), QDate(2024, 3, 2)});
    EXPECT_EQ(added.count(), 1);
    ASSERT_EQ(list.ranges().size(), 3u);
    EXPECT_EQ(list.ranges().at(1).first, QDate(2024, 3, 1));
}

TEST_F(ExceptionListTest, TheListIsAsTallAsItsRows)
{
    auto* view = list.listView();
    auto* toolBar = list.findChild<QToolBar*>();
    ASSERT_TRUE(view && toolBar);
    const std::vector<std::vector<DateRange>> cases = {{},
                                                       {{QDate(2024, 1, 1), QDate(2024, 1, 1)}},
                                                       {{QDate(2024, 1, 1), QDate(2024, 1, 1)},
                                                        {QDate(2024, 3, 1), QDate(2024, 3, 2)},
                                                        {QDate(2024, 5, 1), QDate(2024, 5, 3)}}};
    for (const auto& ranges : cases) {
        list.setRanges(ranges);
        QApplication::processEvents();
        // Laid out at its least height, as a page that scrolls its panels lays it out.
        list.resize(300, list.minimumSizeHint().height());
        QApplication::processEvents();
        int rows = 0;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            rows += view->visualRect(view->model()->index(row, 0)).height();
        const std::string what = std::to_string(ranges.size()) + " rows";
        if (!ranges.empty())
            EXPECT_GT(rows, 0) << what;
        EXPECT_EQ(view->height(), rows) << what;
        EXPECT_EQ(list.height(), toolBar->height() + rows) << what;
        EXPECT_EQ(view->width(), list.width()) << what;
    }
}

TEST_F(ExceptionListTest, ThePopoverNeverReversesARange)
{
    QSignalSpy added(&list, &ExceptionDateRangeListEdit::rangeAdded);
    list.showRangeEditor();
    list.startDateEdit()->setDate(QDate(2030, 6, 10));
    EXPECT_EQ(list.endDateEdit()->date(), QDate(2030, 6, 10));
    list.endDateEdit()->setDate(QDate(2030, 6, 1));
    EXPECT_EQ(list.startDateEdit()->date(), QDate(2030, 6, 1));
    list.endDateEdit()->setDate(QDate(2030, 6, 4));
    QTest::keyClick(list.endDateEdit(), Qt::Key_Return);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<DateRange>(),
              DateRange(QDate(2030, 6, 1), QDate(2030, 6, 4)));
}

TEST_F(ExceptionListTest, TypingATwoDigitEndDayKeepsTheStartUnlessTheEndIsBeforeIt)
{
    QSignalSpy added(&list, &ExceptionDateRangeListEdit::rangeAdded);
    list.showRangeEditor();
    QDateEdit* start = list.startDateEdit();
    QDateEdit* end = list.endDateEdit();
    for (QDateEdit* edit : {start, end})
        edit->setDisplayFormat(QStringLiteral("d MMM yyyy"));
    start->setDate(QDate(2026, 12, 10));
    end->setDate(QDate(2026, 12, 10));

    // The user types "30" over the end's day: its first digit alone is no earlier date meant.
    end->setFocus();
    end->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(end, QStringLiteral("30"));
    QTest::mouseClick(list.commitButton(), Qt::LeftButton);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<DateRange>(),
              DateRange(QDate(2026, 12, 10), QDate(2026, 12, 30)));

    // An end typed before the start still brings the start with it when the range is taken.
    list.showRangeEditor();
    for (QDateEdit* edit : {start, end})
        edit->setDate(QDate(2026, 12, 31));
    end->setFocus();
    end->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(end, QStringLiteral("30"));
    QTest::keyClick(end, Qt::Key_Return);
    ASSERT_EQ(added.count(), 2);
    EXPECT_EQ(added.at(1).at(0).value<DateRange>(),
              DateRange(QDate(2026, 12, 30), QDate(2026, 12, 30)));
}

TEST_F(ExceptionListTest, TabReachesAddAndDeleteSoRangesAreAddedAndDeletedFromTheKeyboard)
{
    QApplication::setActiveWindow(&list);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    auto* toolBar = list.findChild<QToolBar*>();
    QWidget* add = toolBar->widgetForAction(list.addAction());
    QWidget* remove = toolBar->widgetForAction(list.deleteAction());
    QSignalSpy added(&list, &ExceptionDateRangeListEdit::rangeAdded);
    QSignalSpy removed(&list, &ExceptionDateRangeListEdit::rangesRemoved);

    // Tab from the list's place to Add; Space opens the range editor on the start date, and
    // Return there takes the range.
    list.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&list, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), add);
    QTest::keyClick(add, Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), list.startDateEdit());
    QTest::keyClick(list.startDateEdit(), Qt::Key_Return);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(list.ranges().size(), 3u);

    // With a row chosen, Shift+Tab from the rows reaches Delete, and Space deletes the row.
    list.listView()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list.listView(), Qt::Key_Down);
    ASSERT_TRUE(list.deleteAction()->isEnabled());
    QTest::keyClick(list.listView(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), remove);
    QTest::keyClick(remove, Qt::Key_Space);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(list.ranges().size(), 2u);
}

// Between two fields of a window, Tab stops only on what shows: Add, the rows when there are
// any, never the list's own place or an empty list that takes no room.
TEST(ExceptionListTabStops, TabStopsOnlyOnWhatShows)
{
    const std::vector<Scheduling::DateRange> two = {{QDate(2024, 5, 1), QDate(2024, 5, 3)},
                                                    {QDate(2024, 1, 1), QDate(2024, 1, 1)}};
    for (const bool withRows : {false, true}) {
        QWidget window;
        auto* before = new QLineEdit(&window);
        auto* list = new ExceptionDateRangeListEdit(&window);
        auto* after = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(list);
        layout->addWidget(after);
        list->setRanges(withRows ? two : std::vector<Scheduling::DateRange>{});
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* add = list->findChild<QToolBar*>()->widgetForAction(list->addAction());
        std::vector<QWidget*> expected = {add};
        if (withRows)
            expected.push_back(list->listView());
        expected.push_back(after);

        before->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> stops;
        for (int i = 0; i < 6 && QApplication::focusWidget() != after; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(stops, expected) << "with rows " << withRows;
        std::vector<QWidget*> back;
        for (int i = 0; i < 6 && QApplication::focusWidget() != before; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            back.push_back(QApplication::focusWidget());
        }
        std::vector<QWidget*> reversed(expected.rbegin() + 1, expected.rend());
        reversed.push_back(before);
        EXPECT_EQ(back, reversed) << "with rows " << withRows;

        if (withRows) {
            // The last rows deleted from the keyboard: the keyboard goes to Add, which shows.
            list->listView()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list->listView(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(list->listView(), Qt::Key_Delete);
            ASSERT_TRUE(list->ranges().empty());
            EXPECT_EQ(QApplication::focusWidget(), add);
        }
    }
}

TEST_F(ExceptionListTest, DeleteRemovesTheSelectionUnlessReadOnly)
{
    list.ensurePolished();
    QSignalSpy removed(&list, &ExceptionDateRangeListEdit::rangesRemoved);
    EXPECT_FALSE(list.deleteAction()->isEnabled());
    list.listView()->setCurrentIndex(list.listView()->model()->index(1, 0));
    EXPECT_TRUE(list.deleteAction()->isEnabled());

    list.setReadOnly(true);
    EXPECT_FALSE(list.addAction()->isEnabled());
    EXPECT_FALSE(list.deleteAction()->isEnabled());
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(list.ranges().size(), 2u);

    list.setReadOnly(false);
    QTest::keyClick(&list, Qt::Key_Delete);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(list.ranges().size(), 1u);
    EXPECT_TRUE(list.addAction()->toolTip().contains("Add a new exception"));
    EXPECT_TRUE(list.deleteAction()->toolTip().contains("Remove the selected exception"));

    list.refuseAdding("Cannot add an exception to this series");
    list.retranslate();
    EXPECT_EQ(list.addAction()->toolTip(), "Cannot add an exception to this series");
}

} // namespace
