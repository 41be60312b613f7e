// A theme's month calendar ("CalendarData"): the touch calendar with its dates in the QML
// date form, its title, week rows, day headings and day cells.
#pragma once

#include "touch/qml_calendar_days_model.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <memory>

namespace Touch {

class CalendarItem;

namespace V1 {

class QmlCalendarItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleTextChanged)
    Q_PROPERTY(int rows READ rows NOTIFY layoutChanged)
    Q_PROPERTY(int maxRows READ maxRows CONSTANT)
    Q_PROPERTY(int columns READ columns CONSTANT)
    Q_PROPERTY(QObject* daysModel READ daysModel CONSTANT)
    Q_PROPERTY(
        QDateTime selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged)
    Q_PROPERTY(QStringList dayNames READ dayNames CONSTANT)

public:
    explicit QmlCalendarItem(QObject* parent = nullptr);
    ~QmlCalendarItem() override;

    QString title() const;
    int rows() const;
    int maxRows() const;
    int columns() const;
    QObject* daysModel() { return &m_daysModel; }
    QDateTime selectedDate() const;
    void setSelectedDate(const QDateTime& date);
    QStringList dayNames() const;
    CalendarItem& calendar() const { return *m_calendar; }

    Q_INVOKABLE void showNextMonth();
    Q_INVOKABLE void showPreviousMonth();

signals:
    void titleTextChanged();
    void layoutChanged();
    void selectedDateChanged();

private:
    QmlCalendarDaysModel m_daysModel;
    std::unique_ptr<CalendarItem> m_calendar;
};

} // namespace V1
} // namespace Touch
