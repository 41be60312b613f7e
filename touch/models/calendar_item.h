// The month calendar of a touch station's schedule page: the month shown as its own 4 to 6
// weeks, the title ("March 2026"), the narrow week-day names of the default locale, the
// selected date and the moves between months.
#pragma once

#include "scheduling/views/date_selection.h"
#include "scheduling/views/days_layout.h"
#include "touch/models/calendar_days_model.h"

#include <QDate>
#include <QObject>
#include <QStringList>

namespace Touch {

class CalendarItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleTextChanged)
    Q_PROPERTY(int rows READ rows NOTIFY layoutChanged)
    Q_PROPERTY(int maxRows READ maxRows CONSTANT)
    Q_PROPERTY(int columns READ columns CONSTANT)
    Q_PROPERTY(QStringList dayNames READ dayNames CONSTANT)

public:
    using TodaySource = Scheduling::Calendar::DateSelection::TodaySource;

    // "Today" (the first month shown and the today cell) comes from the source, the system
    // date when it is empty.
    explicit CalendarItem(QObject* parent = nullptr, TodaySource today = {});

    QString title() const { return m_title; }
    int rows() const { return m_layout.rowCount(); }
    static constexpr int maxRows() { return 6; }
    static constexpr int columns() { return 7; }
    CalendarDaysModel* daysModel() { return &m_daysModel; }
    QStringList dayNames() const { return m_dayNames; }
    QDate selectedDate() const { return m_selection.selectedDate(); }
    void setSelectedDate(const QDate& date) { m_selection.setSelectedDate(date); }
    Scheduling::Calendar::DaysLayout& daysLayout() { return m_layout; }

    Q_INVOKABLE void showNextMonth() { m_layout.nextMonth(); }
    Q_INVOKABLE void showPreviousMonth() { m_layout.previousMonth(); }
    // Rebuilds the day names from the default locale (after a locale change).
    void updateDayNames();

signals:
    void titleTextChanged(const QString& title);
    void layoutChanged();
    void selectedDateChanged(const QDate& date);

private:
    void updateTitle();

    QString m_title;
    Scheduling::Calendar::DaysLayout m_layout;
    Scheduling::Calendar::DateSelection m_selection;
    CalendarDaysModel m_daysModel;
    QStringList m_dayNames;
};

} // namespace Touch
