#include "models/opening_times_model.h"

#include "archive/object_iterator.h"

#include <QLocale>

namespace {

constexpr std::int64_t daySeconds = 86400;
constexpr std::int64_t weekSeconds = 7 * daySeconds;
constexpr int noWeekday = 7;

// Qt's day of the week (Monday 1 ... Sunday 7) in the periods' numbering (Sunday 0).
int weekdayOf(const QDate& date)
{
    return date.dayOfWeek() % 7;
}

QDate firstOnOrAfter(const QDate& from, int weekday)
{
    if (weekday < 0 || weekday >= noWeekday)
        return from;
    return from.addDays((weekday - weekdayOf(from) + 7) % 7);
}

Scheduling::EventInstance occurrenceOf(const OpenPeriod& period)
{
    QDateTime start = OpeningTimesModel::dateTimeOn(period.startDay, period.startTime);
    const bool sameDay = period.startDay == period.endDay;
    std::int64_t duration = period.startTime.secsTo(period.endTime);
    if (!sameDay || duration > 0)
        duration += ((int(period.endDay) - int(period.startDay) + 7) % 7) * daySeconds;
    const bool wholeWeek = sameDay && period.endTime <= period.startTime;
    if (wholeWeek)
        duration += weekSeconds;
    const QDate endDate = firstOnOrAfter(start.date(), period.endDay);
    const int firstDay = QLocale().firstDayOfWeek() % 7;
    const QDate weekStart = firstOnOrAfter(OpeningTimesModel::referenceDate(), firstDay);
    // The occurrence must end inside the week the editor shows.
    if (wholeWeek || weekStart.daysTo(endDate) > 6)
        start = start.addDays(-7);
    return Scheduling::EventInstance(start, duration, static_cast<std::int32_t>(period.id),
                                     QDate());
}

} // namespace

QDate OpeningTimesModel::referenceDate()
{
    static const QDate reference(1, 1, 1);
    return reference;
}

QDateTime OpeningTimesModel::dateTimeOn(int weekday, const QTime& time)
{
    return QDateTime(firstOnOrAfter(referenceDate(), weekday), time, Qt::UTC);
}

void OpeningTimesModel::appendPeriods()
{
    for (const OpenPeriod& period : m_tagSet->openPeriods())
        m_items.push_back(occurrenceOf(period));
    emit itemsChanged();
}

void OpeningTimesModel::reload()
{
    m_tagSet = {};
    Archive::ObjectIterator<TagSet> tagSets;
    while (tagSets.next()) {
        const Archive::ConstObjectPtr<OpeningTimesTagSet> tagSet(tagSets.get());
        if (tagSet && tagSet->type() == TagSet::Type::OpeningTimes) {
            m_tagSet = tagSet;
            break;
        }
    }
    if (m_tagSet)
        appendPeriods();
}

void OpeningTimesModel::clear()
{
    m_items.clear();
    emit itemsChanged();
    m_tagSet = {};
}

void OpeningTimesModel::rebuild()
{
    m_items.clear();
    if (m_tagSet)
        appendPeriods();
}

bool OpeningTimesModel::updateTagSet(const Archive::ArrayChange<TagSet>& change)
{
    for (const auto& added : change.added) {
        if (added->type() == TagSet::Type::OpeningTimes) {
            m_tagSet = Archive::ConstObjectPtr<OpeningTimesTagSet>(added);
            return true;
        }
    }
    if (!m_tagSet)
        return false;
    for (const auto& removed : change.removed) {
        if (removed.id() == m_tagSet.id()) {
            m_tagSet = {};
            return true;
        }
    }
    bool changed = false;
    for (const auto& [before, after] : change.changed) {
        if (after.id() != m_tagSet.id())
            continue;
        const Archive::ConstObjectPtr<OpeningTimesTagSet> previous(before);
        const Archive::ConstObjectPtr<OpeningTimesTagSet> current(after);
        m_tagSet = current;
        if (!previous || !current || previous->openPeriods() != current->openPeriods())
            changed = true;
        if (!m_tagSet)
            return true;
    }
    return changed;
}

void OpeningTimesModel::onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& change)
{
    if (updateTagSet(change))
        rebuild();
}

const Scheduling::EventInstance* OpeningTimesModel::findItem(int eventId) const
{
    for (const Scheduling::EventInstance& item : m_items)
        if (item.eventId == eventId)
            return &item;
    return nullptr;
}
