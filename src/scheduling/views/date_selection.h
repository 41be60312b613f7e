// The selected date of a calendar: selection mode 0 (none) or 1 (one date). "Today" comes from
// a replaceable source, the system date unless a caller fixes it (tests, screenshots).
#pragma once

#include <QDate>
#include <QObject>

#include <functional>

namespace Scheduling::Calendar {

class DateSelection : public QObject
{
    Q_OBJECT

public:
    using TodaySource = std::function<QDate()>;

    // Starts in mode 1 with today selected.
    explicit DateSelection(QObject* parent = nullptr);

    QDate selectedDate() const { return m_selectedDate; }
    // Only in mode 1; the date is stored unvalidated, so a null date clears this way too.
    void setSelectedDate(const QDate& date);
    void selectToday();
    int selectionMode() const { return m_selectionMode; }
    void setSelectionMode(int mode);
    void clearSelection();

    // A null source restores the system date.
    void setTodaySource(TodaySource source);
    QDate today() const { return m_today(); }

signals:
    void selectedDateChanged();

private:
    int m_selectionMode = 1;
    QDate m_selectedDate;
    TodaySource m_today;
};

} // namespace Scheduling::Calendar
