#include "scheduling/event/event_summary_model.h"

#include "scheduling/event/recurrence_flags.h"

#include <QCoreApplication>
#include <QLocale>

namespace Scheduling {

QString eventSummaryPropertyName(EventSummaryProperty property)
{
    switch (property) {
    case EventSummaryProperty::Task:
        return QCoreApplication::translate("Scheduling", "Task");
    case EventSummaryProperty::Start:
        return QCoreApplication::translate("Scheduling", "Start");
    case EventSummaryProperty::End:
        return QCoreApplication::translate("Scheduling", "End");
    case EventSummaryProperty::Recurrence:
        return QCoreApplication::translate("Scheduling", "Recurrence");
    }
    return {};
}

EventSummaryModel::EventSummaryModel(QObject* parent) : QAbstractListModel(parent) {}

EventSummaryModel::~EventSummaryModel() = default;

void EventSummaryModel::setDateFormat(const QString& format)
{
    if (format == m_dateFormat)
        return;
    m_dateFormat = format;
    if (!isValid())
        return;
    const RecurrenceEnd until = end();
    const bool showsDate =
        until.getType() == RecurrenceEndType::Date && until.getEndDate().isValid();
    signalRows(showsDate ? 3 : 2);
}

void EventSummaryModel::setTimeFormat(const QString& format)
{
    if (format == m_timeFormat)
        return;
    m_timeFormat = format;
    if (isValid())
        signalRows(2);
}

void EventSummaryModel::signalRows(int lastRow)
{
    emit dataChanged(index(int(EventSummaryProperty::Start)), index(lastRow),
                     {Qt::DisplayRole, ValueRole});
}

int EventSummaryModel::rowCount(const QModelIndex& parent) const
{
    // A list: the rows have no children.
    return parent.isValid() ? 0 : 4;
}

QVariant EventSummaryModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !isValid())
        return {};
    const EventSummaryProperty property = propertyOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return eventSummaryPropertyName(property) + QStringLiteral(": ") + valueText(property);
    case PropertyRole:
        return QVariant::fromValue(property);
    case NameRole:
        return eventSummaryPropertyName(property);
    case ValueRole:
        return valueText(property);
    default:
        return {};
    }
}

EventSummaryProperty EventSummaryModel::propertyOf(const QModelIndex& index) const
{
    return static_cast<EventSummaryProperty>(index.row());
}

QString EventSummaryModel::dateText(const QDate& date) const
{
    if (!date.isValid())
        return {};
    return m_dateFormat.isEmpty() ? QLocale::system().toString(date, QLocale::ShortFormat)
                                  : date.toString(m_dateFormat);
}

QString EventSummaryModel::timeText(const QTime& time) const
{
    if (!time.isValid())
        return {};
    return m_timeFormat.isEmpty() ? QLocale::system().toString(time, QLocale::ShortFormat)
                                  : time.toString(m_timeFormat);
}

QString EventSummaryModel::dateTimeText(const QDate& date, const QTime& time) const
{
    const QString dateValue = dateText(date);
    const QString timeValue = timeText(time);
    if (timeValue.isEmpty())
        return dateValue;
    if (dateValue.isEmpty())
        return timeValue;
    return tr("%1 at %2").arg(dateValue, timeValue);
}

QString EventSummaryModel::sunEventText(const QDate& date, const AstroTime& time) const
{
    const QString event = astroTypeName(time.event).toLower();
    const QString day = dateText(date);
    const int minutes = int(time.offset / 60);
    if (minutes == 0)
        return day.isEmpty() ? tr("At %1").arg(event) : tr("%1 at %2").arg(day, event);
    if (minutes > 0) {
        return day.isEmpty() ? tr("%n minute(s) after %1", nullptr, minutes).arg(event)
                             : tr("%1, %n minute(s) after %2", nullptr, minutes).arg(day, event);
    }
    return day.isEmpty() ? tr("%n minute(s) before %1", nullptr, -minutes).arg(event)
                         : tr("%1, %n minute(s) before %2", nullptr, -minutes).arg(day, event);
}

QString EventSummaryModel::durationText(std::int64_t seconds)
{
    QStringList parts;
    const auto addPart = [&parts](std::int64_t count, const char* text) {
        if (count > 0)
            parts << tr(text, nullptr, int(count));
    };
    addPart(seconds / 86400, QT_TR_N_NOOP("%n day(s)"));
    addPart(seconds % 86400 / 3600, QT_TR_N_NOOP("%n hour(s)"));
    addPart(seconds % 3600 / 60, QT_TR_N_NOOP("%n minute(s)"));
    addPart(seconds % 60, QT_TR_N_NOOP("%n second(s)"));
    return tr("After %1").arg(joinList(parts));
}

QString EventSummaryModel::joinList(const QStringList& items)
{
    if (items.size() < 2)
        return items.value(0);
    return tr("%1 and %2")
        .arg(items.mid(0, items.size() - 1).join(QStringLiteral(", ")), items.last());
}

QString EventSummaryModel::dayListText(std::uint8_t days)
{
    QStringList names;
    for (int bit = 0; bit < 7; ++bit) {
        if (days & (1u << bit))
            names << dayFlagName(std::uint8_t(1u << bit));
    }
    return joinList(names);
}

QString EventSummaryModel::weekListText(std::uint8_t weeks)
{
    QStringList names;
    for (int bit = 0; bit < 5; ++bit) {
        if (weeks & (1u << bit))
            names << weekFlagName(std::uint8_t(1u << bit));
    }
    return joinList(names);
}

QString EventSummaryModel::endValueText(const RecurrenceEnd& end) const
{
    switch (end.getType()) {
    case RecurrenceEndType::Date:
        return dateText(end.getEndDate());
    case RecurrenceEndType::Count:
        return tr("%n recurrence(s)", nullptr, end.getCount());
    default:
        return {};
    }
}

QString EventSummaryModel::taskText(const QString& name, const QString& place)
{
    if (name.isEmpty())
        return tr("Data unavailable");
    if (!place.isEmpty())
        return tr("Activate %1 in %2").arg(name, place);
    return name;
}

QString EventSummaryModel::autoEndText() const
{
    return {};
}

bool EventSummaryModel::isValid() const
{
    return true;
}

QString EventSummaryModel::valueText(EventSummaryProperty property) const
{
    switch (property) {
    case EventSummaryProperty::Task:
        return taskText();
    case EventSummaryProperty::Start:
        return startText();
    case EventSummaryProperty::End:
        return endText();
    case EventSummaryProperty::Recurrence:
        return recurrenceText();
    }
    return {};
}

QString EventSummaryModel::startText() const
{
    const Extent value = extent();
    if (value.getStartTimeType() == TimeType::Astronomical)
        return sunEventText(value.getStartDate(), value.getStartAstroTime());
    return dateTimeText(value.getStartDate(), value.getStartTime());
}

QString EventSummaryModel::endText() const
{
    const Extent value = extent();
    switch (value.getEndType()) {
    case EventEndType::Duration:
        return durationText(value.getDuration());
    case EventEndType::DateTime:
        return dateTimeText(value.getEndDate(), value.getEndTime());
    case EventEndType::AstronomicalEvent:
        return sunEventText(value.getEndDate(), value.getEndAstroTime());
    case EventEndType::Auto:
        return autoEndText();
    }
    return {};
}

namespace {

// One wording per end type: until Forever, Count and Date (the end value goes into the last
// argument); an end type outside them gives nothing.
struct RecurrenceWordings
{
    const char* endless;
    const char* count;
    const char* date;
};

} // namespace

QString EventSummaryModel::recurrenceText() const
{
    const RecurrencePattern value = pattern();
    if (!value.isValid())
        return {};
    const RecurrenceEnd until = end();
    const QString endValue = endValueText(until);
    // The arguments before the end value.
    QStringList arguments;
    RecurrenceWordings wordings{};
    int plural = -1;
    switch (value.type()) {
    case RecurrenceType::None:
        return tr("No recurrence");
    case RecurrenceType::Daily:
        wordings = {QT_TR_N_NOOP("Every %n day(s)"),
                    QT_TR_N_NOOP("Every %n day(s), stopping after %1"),
                    QT_TR_N_NOOP("Every %n day(s) until %1")};
        plural = value.getInterval();
        break;
    case RecurrenceType::Weekly:
        wordings = {QT_TR_NOOP("Every %1"), QT_TR_NOOP("Every %1, stopping after %2"),
                    QT_TR_NOOP("Every %1 until %2")};
        arguments << dayListText(value.getDayFlags());
        break;
    case RecurrenceType::MonthlyOnWeekDay:
        wordings = {QT_TR_NOOP("On the %1 %2 of every month"),
                    QT_TR_NOOP("On the %1 %2 of every month, stopping after %3"),
                    QT_TR_NOOP("On the %1 %2 of every month until %3")};
        arguments << weekListText(value.getWeekFlags()) << dayListText(value.getDayFlags());
        break;
    case RecurrenceType::MonthlyOnDate:
        wordings = {QT_TR_NOOP("On day %1 of every month"),
                    QT_TR_NOOP("On day %1 of every month, stopping after %2"),
                    QT_TR_NOOP("On day %1 of every month until %2")};
        arguments << QString::number(value.getDayOfMonth());
        break;
    case RecurrenceType::Yearly:
        wordings = {QT_TR_NOOP("Every year"), QT_TR_NOOP("Every year, stopping after %1"),
                    QT_TR_NOOP("Every year until %1")};
        break;
    default:
        return {};
    }
    const char* wording = nullptr;
    switch (until.getType()) {
    case RecurrenceEndType::Forever:
        wording = wordings.endless;
        break;
    case RecurrenceEndType::Count:
        wording = wordings.count;
        arguments << endValue;
        break;
    case RecurrenceEndType::Date:
        wording = wordings.date;
        arguments << endValue;
        break;
    default:
        return {};
    }
    QString text = tr(wording, nullptr, plural);
    // One pass over all arguments, so that no argument's own "%1" is replaced again.
    switch (arguments.size()) {
    case 1:
        return text.arg(arguments[0]);
    case 2:
        return text.arg(arguments[0], arguments[1]);
    case 3:
        return text.arg(arguments[0], arguments[1], arguments[2]);
    default:
        return text;
    }
}

} // namespace Scheduling
