// The four summary lines of one event occurrence, "Task", "Start", "End" and "Recurrence", as a
// read-only list model for the schedule dialog's event summary page and the touch stations'
// event details. Subclasses supply the extent, the recurrence and the task text; this base
// words them. The building blocks (date, time, sun-event, duration and list texts) serve the
// subclasses and the schedule views as well.
//
// Role 0 gives "name: value", role 256 the row as an EventSummaryProperty, 257 the row name and
// 258 the row value. An empty date or time format means the system locale's short format.
#pragma once

#include "scheduling/event/astro_time.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_pattern.h"

#include <QAbstractListModel>
#include <QDate>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>

namespace Scheduling {

enum class EventSummaryProperty : int { Task = 0, Start = 1, End = 2, Recurrence = 3 };

// "Task", "Start", "End", "Recurrence" (context "Scheduling"); empty otherwise.
QString eventSummaryPropertyName(EventSummaryProperty property);

class EventSummaryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { PropertyRole = 256, NameRole = 257, ValueRole = 258 };

    explicit EventSummaryModel(QObject* parent = nullptr);
    ~EventSummaryModel() override;

    QString dateFormat() const { return m_dateFormat; }
    // Signals the start and end rows, and the recurrence row when it shows an until-date.
    void setDateFormat(const QString& format);
    QString timeFormat() const { return m_timeFormat; }
    // Signals the start and end rows.
    void setTimeFormat(const QString& format);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    EventSummaryProperty propertyOf(const QModelIndex& index) const;

    // Empty for an invalid date or time.
    QString dateText(const QDate& date) const;
    QString timeText(const QTime& time) const;
    // "%1 at %2", or whichever of the two is not empty.
    QString dateTimeText(const QDate& date, const QTime& time) const;
    // The sun event, its offset in whole minutes before or after it, and the date when valid.
    QString sunEventText(const QDate& date, const AstroTime& time) const;
    // "After %1" with the days, hours, minutes and seconds that are above 0.
    static QString durationText(std::int64_t seconds);
    // "a", "a and b", "a, b and c".
    static QString joinList(const QStringList& items);
    static QString dayListText(std::uint8_t days);
    static QString weekListText(std::uint8_t weeks);
    // The until-date or the number of recurrences; empty for Forever.
    QString endValueText(const RecurrenceEnd& end) const;
    // "Data unavailable" without a name, "Activate %1 in %2" with a place, else the name.
    static QString taskText(const QString& name, const QString& place);

    // The value of one row.
    QString valueText(EventSummaryProperty property) const;

protected:
    virtual Extent extent() const = 0;
    virtual RecurrencePattern pattern() const = 0;
    virtual RecurrenceEnd end() const = 0;
    virtual QString taskText() const = 0;
    // The end row of an Auto end.
    virtual QString autoEndText() const;
    // Whether there is anything to describe; data gives nothing otherwise.
    virtual bool isValid() const;

private:
    QString startText() const;
    QString endText() const;
    QString recurrenceText() const;
    // The start and end rows, up to the recurrence row when lastRow is 3.
    void signalRows(int lastRow);

    QString m_dateFormat;
    QString m_timeFormat;
};

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::EventSummaryProperty)
