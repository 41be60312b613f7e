#include "touch/qml_event_property_model.h"

#include "touch/models/event_property_model_interface.h"
#include "touch/models/event_property_model_signals.h"
#include "touch/qml_dates.h"
#include "touch/qml_enum_conversions.h"

#include "zelkor_core/containers/bitvector.h"

#include <chrono>

namespace Touch {
namespace V1 {

namespace {

constexpr std::int64_t minutesPerDay = 1440;

void registerBitvector()
{
    static const int id = qRegisterMetaType<bitvector>("bitvector");
    Q_UNUSED(id);
}

// Scheduling bit i (of `count`) becomes QML bit toQml(bit), 1 to count.
template <class Flags, class Convert>
QVariant bitsToQml(std::uint8_t flags, int count, Convert convert)
{
    registerBitvector();
    bitvector bits(std::size_t(count + 1));
    for (int i = 0; i < count; ++i) {
        const std::uint8_t bit = std::uint8_t(1u << i);
        if (flags & bit)
            bits.set(std::size_t(convert(bit, Flags())));
    }
    return QVariant::fromValue(bits);
}

bool bitsFromQml(const QVariant& value, bitvector& bits)
{
    registerBitvector();
    if (!value.canConvert<bitvector>() || value.userType() != qMetaTypeId<bitvector>())
        return false;
    bits = value.value<bitvector>();
    return true;
}

} // namespace

QmlEventPropertyModel::QmlEventPropertyModel(EventPropertyModelInterface* properties,
                                             QObject* parent)
    : QObject(parent), m_properties(properties)
{
    using Signals = EventPropertyModelSignals;
    Signals* source = m_properties->propertySignals();
    connect(source, &Signals::startDateChanged, this,
            [this](QDate date) { emit startDateChanged(dateToQml(date)); });
    connect(source, &Signals::startTimeTypeChanged, this, [this](Scheduling::TimeType type) {
        emit startTimeTypeChanged(toQml(type));
        emit startTimeTypeStringChanged(m_properties->startTimeTypeString());
    });
    connect(source, &Signals::startTimeChanged, this, &QmlEventPropertyModel::startTimeChanged);
    connect(source, &Signals::startAstroTypeChanged, this, [this](Scheduling::AstroType type) {
        emit startAstroTypeChanged(toQml(type));
        emit startAstroStringChanged(m_properties->startAstroString());
    });
    connect(source, &Signals::startAstroOffsetChanged, this,
            [this](std::chrono::minutes offset) { emit startOffsetChanged(int(offset.count())); });
    connect(source, &Signals::eventEndTypeChanged, this, [this](Scheduling::EventEndType type) {
        emit eventEndTypeChanged(toQml(type));
        emit eventEndTypeStringChanged(m_properties->eventEndTypeString());
    });
    connect(source, &Signals::endDateChanged, this,
            [this](QDate date) { emit endDateChanged(dateToQml(date)); });
    connect(source, &Signals::endTimeChanged, this, &QmlEventPropertyModel::endTimeChanged);
    connect(source, &Signals::endAstroTypeChanged, this, [this](Scheduling::AstroType type) {
        emit endAstroTypeChanged(toQml(type));
        emit endAstroStringChanged(m_properties->endAstroString());
    });
    connect(source, &Signals::endAstroOffsetChanged, this, [this](std::chrono::minutes offset) {
        emit endAstroOffsetChanged(int(offset.count()));
    });
    connect(source, &Signals::endDurationChanged, this, [this] {
        emit endDurationChanged(endDuration());
        emit endDurationStringChanged(endDurationString());
    });
    connect(source, &Signals::recurrenceTypeChanged, this, [this](Scheduling::RecurrenceType type) {
        emit recurrenceTypeChanged(toQml(type));
        emit recurrenceTypeStringChanged(m_properties->recurrenceTypeString());
    });
    connect(source, &Signals::recurrenceDailyFrequencyChanged, this,
            &QmlEventPropertyModel::recurrenceDailyFrequencyChanged);
    connect(source, &Signals::recurrenceDayOfMonthChanged, this,
            &QmlEventPropertyModel::recurrenceDayOfMonthChanged);
    // The sets notify after their texts, read anew, so bindings to either stay current.
    connect(source, &Signals::recurrenceWeeklyDaysChanged, this, [this] {
        emit weeklyDaysStringChanged(m_properties->weeklyDaysString());
        emit weeklyDaysChanged(weeklyDays());
    });
    connect(source, &Signals::recurrenceMonthlyOnWeekDaysChanged, this, [this] {
        emit monthlyWeeklyDaysStringChanged(m_properties->monthlyWeeklyDaysString());
        emit monthlyWeeklyDaysChanged(monthlyWeeklyDays());
    });
    connect(source, &Signals::recurrenceMonthlyOnWeeksChanged, this, [this] {
        emit monthlyOnWeeksStringChanged(m_properties->monthlyWeeksString());
        emit monthlyOnWeeksChanged(monthlyWeeksStatus());
    });
    connect(source, &Signals::recurrenceEndTypeChanged, this,
            [this](Scheduling::RecurrenceEndType type) {
                emit recurrenceEndTypeChanged(toQml(type));
                emit recurrenceEndTypeStringChanged(m_properties->recurrenceEndTypeString());
            });
    connect(source, &Signals::recurrenceEndDateChanged, this,
            [this](QDate date) { emit recurrenceEndDateChanged(dateToQml(date)); });
    connect(source, &Signals::recurrenceEndCountChanged, this,
            &QmlEventPropertyModel::recurrenceEndCountChanged);
}

QDateTime QmlEventPropertyModel::startDate() const
{
    return dateToQml(m_properties->startDate());
}

void QmlEventPropertyModel::setStartDate(const QDateTime& value)
{
    m_properties->setStartDate(dateFromQml(value));
}

TimeType QmlEventPropertyModel::startTimeType() const
{
    return toQml(m_properties->startTimeType());
}

void QmlEventPropertyModel::setStartTimeType(TimeType value)
{
    m_properties->setStartTimeType(fromQml(value));
}

QString QmlEventPropertyModel::startTimeTypeString() const
{
    return m_properties->startTimeTypeString();
}

QTime QmlEventPropertyModel::startTime() const
{
    return m_properties->startTime();
}
void QmlEventPropertyModel::setStartTime(const QTime& value)
{
    m_properties->setStartTime(value);
}
AstroType QmlEventPropertyModel::startAstro() const
{
    return toQml(m_properties->startAstroType());
}

void QmlEventPropertyModel::setStartAstro(AstroType value)
{
    m_properties->setStartAstroType(fromQml(value));
}

QString QmlEventPropertyModel::startAstroString() const
{
    return m_properties->startAstroString();
}
int QmlEventPropertyModel::startOffset() const
{
    return int(m_properties->startAstroOffset().count());
}

void QmlEventPropertyModel::setStartOffset(int value)
{
    m_properties->setStartAstroOffset(std::chrono::minutes(value));
}

EventEndType QmlEventPropertyModel::eventEndType() const
{
    return toQml(m_properties->eventEndType());
}

void QmlEventPropertyModel::setEventEndType(EventEndType value)
{
    m_properties->setEventEndType(fromQml(value));
}

QString QmlEventPropertyModel::eventEndTypeString() const
{
    return m_properties->eventEndTypeString();
}

QDateTime QmlEventPropertyModel::endDate() const
{
    return dateToQml(m_properties->endDate());
}

void QmlEventPropertyModel::setEndDate(const QDateTime& value)
{
    m_properties->setEndDate(dateFromQml(value));
}

QTime QmlEventPropertyModel::endTime() const
{
    return m_properties->endTime();
}
void QmlEventPropertyModel::setEndTime(const QTime& value)
{
    m_properties->setEndTime(value);
}
AstroType QmlEventPropertyModel::endAstro() const
{
    return toQml(m_properties->endAstroType());
}

void QmlEventPropertyModel::setEndAstro(AstroType value)
{
    m_properties->setEndAstroType(fromQml(value));
}

QString QmlEventPropertyModel::endAstroString() const
{
    return m_properties->endAstroString();
}
int QmlEventPropertyModel::endOffset() const
{
    return int(m_properties->endAstroOffset().count());
}

void QmlEventPropertyModel::setEndOffset(int value)
{
    m_properties->setEndAstroOffset(std::chrono::minutes(value));
}

QList<int> QmlEventPropertyModel::endDuration() const
{
    const std::int64_t minutes = m_properties->endDuration().count();
    const std::int64_t days = minutes / minutesPerDay;
    const std::int64_t rest = minutes - days * minutesPerDay;
    const std::int64_t hours = rest / 60;
    return {int(days), int(hours), int(rest - hours * 60)};
}

void QmlEventPropertyModel::setEndDuration(const QList<int>& value)
{
    const std::int64_t minutes =
        value.size() == 3 ? (std::int64_t(value[0]) * 24 + value[1]) * 60 + value[2] : 0;
    m_properties->setEndDuration(std::chrono::minutes(minutes));
}

QString QmlEventPropertyModel::endDurationString() const
{
    const QList<int> duration = endDuration();
    return tr("%1 days %2 hours %3 mins")
        .arg(duration[0])
        .arg(duration[1])
        .arg(duration[2])
        .toUpper();
}

RecurrenceType QmlEventPropertyModel::recurrenceType() const
{
    return toQml(m_properties->recurrenceType());
}

void QmlEventPropertyModel::setRecurrenceType(RecurrenceType value)
{
    m_properties->setRecurrenceType(fromQml(value));
}

QString QmlEventPropertyModel::recurrenceTypeString() const
{
    return m_properties->recurrenceTypeString();
}

uint QmlEventPropertyModel::recurrenceDailyFrequency() const
{
    return m_properties->recurrenceDailyFrequency();
}

void QmlEventPropertyModel::setRecurrenceDailyFrequency(uint value)
{
    m_properties->setRecurrenceDailyFrequency(value);
}

uint QmlEventPropertyModel::recurrenceDayOfMonth() const
{
    return m_properties->recurrenceDayOfMonth();
}

void QmlEventPropertyModel::setRecurrenceDayOfMonth(uint value)
{
    m_properties->setRecurrenceDayOfMonth(value);
}

namespace {

QVariant daysToQml(std::uint8_t days)
{
    return bitsToQml<Scheduling::DayFlags>(
        days, 7, [](std::uint8_t bit, Scheduling::DayFlags f) { return int(toQml(bit, f)); });
}

// Bit 0 and bits above Sunday add nothing; a value that is no bit set clears the days.
std::uint8_t daysFromQml(const QVariant& value)
{
    bitvector bits;
    if (!bitsFromQml(value, bits))
        return 0;
    std::uint8_t days = 0;
    for (std::size_t i = 1; i < bits.size() && i <= 7; ++i)
        if (bits.test(i))
            days |= fromQml(DayFlag(i));
    return days;
}

} // namespace

QVariant QmlEventPropertyModel::weeklyDays() const
{
    return daysToQml(m_properties->weeklyDays());
}

void QmlEventPropertyModel::setWeeklyDays(const QVariant& value)
{
    m_properties->setWeeklyDays(daysFromQml(value));
}

QString QmlEventPropertyModel::weeklyDaysString() const
{
    return m_properties->weeklyDaysString();
}

QVariant QmlEventPropertyModel::monthlyWeeklyDays() const
{
    return daysToQml(m_properties->monthlyWeeklyDays());
}

void QmlEventPropertyModel::setMonthlyWeeklyDays(const QVariant& value)
{
    m_properties->setMonthlyWeeklyDays(daysFromQml(value));
}

QString QmlEventPropertyModel::monthlyWeeklyDaysString() const
{
    return m_properties->monthlyWeeklyDaysString();
}

QVariant QmlEventPropertyModel::monthlyWeeksStatus() const
{
    return bitsToQml<Scheduling::WeekFlags>(
        m_properties->monthlyWeeks(), 5,
        [](std::uint8_t bit, Scheduling::WeekFlags f) { return int(toQml(bit, f)); });
}

void QmlEventPropertyModel::setMonthlyWeeksStatus(const QVariant& value)
{
    // A value that is no bit set writes nothing.
    bitvector bits;
    if (!bitsFromQml(value, bits))
        return;
    std::uint8_t weeks = 0;
    for (std::size_t i = 1; i < bits.size() && i <= 5; ++i)
        if (bits.test(i))
            weeks |= fromQml(WeekFlag(i));
    m_properties->setMonthlyWeeks(weeks);
}

QString QmlEventPropertyModel::monthlyWeeks() const
{
    return m_properties->monthlyWeeksString();
}

RecurrenceEndType QmlEventPropertyModel::recurrenceEndType() const
{
    return toQml(m_properties->recurrenceEndType());
}

void QmlEventPropertyModel::setRecurrenceEndType(RecurrenceEndType value)
{
    m_properties->setRecurrenceEndType(fromQml(value));
}

QString QmlEventPropertyModel::recurrenceEndTypeString() const
{
    return m_properties->recurrenceEndTypeString();
}

QDateTime QmlEventPropertyModel::recurrenceEndDate() const
{
    return dateToQml(m_properties->recurrenceEndDate());
}

void QmlEventPropertyModel::setRecurrenceEndDate(const QDateTime& value)
{
    m_properties->setRecurrenceEndDate(dateFromQml(value));
}

uint QmlEventPropertyModel::recurrenceEndCount() const
{
    return m_properties->recurrenceEndCount();
}

void QmlEventPropertyModel::setRecurrenceEndCount(uint value)
{
    m_properties->setRecurrenceEndCount(value);
}

} // namespace V1
} // namespace Touch
