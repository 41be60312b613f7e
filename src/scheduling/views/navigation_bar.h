// The tool bar above a calendar's page: a previous and a next arrow around what the bar shows
// of the current month. Subclasses decide what the arrows step and how the month reads.
#pragma once

#include "scheduling/views/month_and_year.h"

#include <QAction>
#include <QToolBar>

#include <memory>

namespace Scheduling {
class CalendarWidget;
}

namespace Scheduling::Calendar {

class NavigationBar : public QToolBar
{
    Q_OBJECT

public:
    NavigationBar(std::shared_ptr<MonthAndYear> monthAndYear, QWidget* parent = nullptr);
    ~NavigationBar() override;

    virtual void monthAndYearChanged(Zelkor::Month month, int year) = 0;
    virtual void next() = 0;
    virtual void previous() = 0;

    CalendarWidget* calendarWidget() const { return m_calendarWidget; }
    void setCalendarWidget(CalendarWidget* widget) { m_calendarWidget = widget; }
    const std::shared_ptr<MonthAndYear>& monthAndYear() const { return m_monthAndYear; }
    // Follows the new instance and shows its month at once.
    void setMonthAndYear(std::shared_ptr<MonthAndYear> monthAndYear);

    QAction* nextAction() const { return m_nextAction.get(); }
    QAction* previousAction() const { return m_previousAction.get(); }

private:
    void connectMonthAndYear();

    CalendarWidget* m_calendarWidget = nullptr;
    std::shared_ptr<MonthAndYear> m_monthAndYear;
    std::unique_ptr<QAction> m_nextAction;
    std::unique_ptr<QAction> m_previousAction;
};

} // namespace Scheduling::Calendar
