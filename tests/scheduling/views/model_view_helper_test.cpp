// The model-view helper: which days reach the model for which visible views, when views are
// rebuilt, and how selections are handed over.
#include "default_locale_scope.h"
#include "scheduling/abstract_model.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/model_view_helper.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"
#include "test_schedule_views.h"

#include <QApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Scheduling;

namespace {

// Records the days it is asked to load (the day after the last one is the range's end) and
// fills them from one prepared list of occurrences, as the engine's models do.
class FixedModel : public AbstractModel
{
public:
    std::vector<std::pair<QDate, QDate>> loads;
    std::vector<EventInstance> occurrences;
    int resets = 0;

protected:
    void loadRange(const QDate& first, const QDate& last) override
    {
        loads.emplace_back(first, last);
        for (const EventInstance& occurrence : occurrences)
            if (occurrence.start.date() >= first && occurrence.start.date() <= last)
                insertInstance(occurrence);
        emit scheduleChanged();
    }
};

EventInstance occurrenceAt(const QDate& date, int eventId)
{
    return EventInstance(QDateTime(date, QTime(10, 0), Qt::UTC), 3600, eventId, date);
}

class ModelViewHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        month.setDateMapper(std::make_unique<WeekAlignedMonthDateMapper>());
        week.setDateMapper(std::make_unique<FullWeekDateMapper>());
        for (AbstractView* view :
             {static_cast<AbstractView*>(&month), static_cast<AbstractView*>(&week)})
            view->resize(500, 400);
        model.occurrences = {occurrenceAt(QDate(2024, 3, 5), 1),
                             occurrenceAt(QDate(2024, 3, 20), 2),
                             occurrenceAt(QDate(2024, 4, 2), 3)};
        monthId = helper.addView(&month);
        weekId = helper.addView(&week);
    }

    DefaultLocaleScope locale{"en_GB"}; // weeks start on Monday
    FixedModel model;
    TestGridView month;
    TestColumnView week;
    ModelViewHelper helper{&model};
    int monthId = -1;
    int weekId = -1;
};

TEST_F(ModelViewHelperTest, LoadsTheDaysOfTheVisibleViewsOnly)
{
    EXPECT_EQ(monthId, 0);
    EXPECT_EQ(weekId, 1);
    month.show();
    model.loads.clear();
    helper.setCurrentDate(QDate(2024, 3, 13));
    ASSERT_EQ(model.loads.size(), 1u);
    // March 2024 in Monday-first weeks: 26 February to 31 March.
    EXPECT_EQ(helper.loadedRange(), std::make_pair(QDate(2024, 2, 26), QDate(2024, 3, 31)));
    EXPECT_EQ(model.loads.back(), std::make_pair(QDate(2024, 2, 26), QDate(2024, 4, 1)));
    // The hidden week view still follows the current date.
    EXPECT_EQ(week.firstDate(), QDate(2024, 3, 11));

    helper.setCurrentDate(QDate(2024, 3, 31));
    week.show();
    // Week of 25 to 31 March lies inside the month; the union is the month's weeks.
    EXPECT_EQ(helper.loadedRange(), std::make_pair(QDate(2024, 2, 26), QDate(2024, 3, 31)));

    month.hide();
    helper.setCurrentDate(QDate(2024, 4, 1));
    EXPECT_EQ(helper.loadedRange(), std::make_pair(QDate(2024, 4, 1), QDate(2024, 4, 7)));

    // Both visible, month of April (1 April to 5 May) with its week.
    month.show();
    EXPECT_EQ(helper.loadedRange(), std::make_pair(QDate(2024, 4, 1), QDate(2024, 5, 5)));
}

TEST_F(ModelViewHelperTest, TheSameDateLeavesTheModelAlone)
{
    month.show();
    helper.setCurrentDate(QDate(2024, 3, 13));
    const auto loads = model.loads.size();
    helper.setCurrentDate(QDate(2024, 3, 13));
    helper.showDateInViews(QDate(2024, 3, 13));
    EXPECT_EQ(model.loads.size(), loads);
}

TEST_F(ModelViewHelperTest, NoVisibleViewOrNoModelLeavesTheModelAlone)
{
    helper.setCurrentDate(QDate(2024, 3, 13));
    EXPECT_TRUE(model.loads.empty());
    EXPECT_FALSE(helper.loadedRange().first.isValid());

    helper.setModel(nullptr);
    month.show();
    helper.setCurrentDate(QDate(2024, 5, 1));
    EXPECT_TRUE(model.loads.empty());
}

TEST_F(ModelViewHelperTest, ScheduleChangesRebuildOnlyVisibleViews)
{
    helper.setCurrentDate(QDate(2024, 3, 13));
    month.show();
    EXPECT_EQ(month.itemCache().allItems().size(), 2u);
    month.hide();
    model.occurrences.push_back(occurrenceAt(QDate(2024, 3, 14), 4));
    model.refresh();
    // Hidden: not rebuilt.
    EXPECT_EQ(month.itemCache().allItems().size(), 2u);
    EXPECT_EQ(week.itemCache().allItems().size(), 0u);
    week.show();
    EXPECT_EQ(week.itemCache().allItems().size(), 1u); // 14 March in the week of 11 March
}

TEST_F(ModelViewHelperTest, SelectionsReachVisibleViewsSilently)
{
    month.show();
    helper.setCurrentDate(QDate(2024, 3, 13));
    QSignalSpy changed(&month, &AbstractView::selectionChanged);

    helper.selectOccurrence(2, QDate(2024, 3, 20));
    ASSERT_EQ(helper.selectedOccurrencesOfViews().size(), 1u);
    EXPECT_EQ((*helper.selectedOccurrencesOfViews().begin())->eventId, 2);
    EXPECT_EQ(changed.count(), 0);

    // Outside the loaded range, or no occurrence of that event on that date: nothing changes.
    helper.selectOccurrence(3, QDate(2024, 4, 2));
    helper.selectOccurrence(1, QDate(2024, 3, 20));
    ASSERT_EQ(helper.selectedOccurrencesOfViews().size(), 1u);
    EXPECT_EQ((*helper.selectedOccurrencesOfViews().begin())->eventId, 2);

    helper.selectEvent(1);
    ASSERT_EQ(helper.selectedOccurrencesOfViews().size(), 1u);
    EXPECT_EQ((*helper.selectedOccurrencesOfViews().begin())->eventId, 1);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ModelViewHelperTest, RemovedViewsAreForgotten)
{
    helper.removeView(monthId);
    helper.removeView(42);
    EXPECT_EQ(helper.views().size(), 1u);
    month.show();
    EXPECT_TRUE(model.loads.empty());
    EXPECT_EQ(helper.takeViewId(), 2);
    EXPECT_EQ(helper.addView(&month), 3);
}

} // namespace
