#include "scheduling/abstract_model.h"

#include <algorithm>

namespace Scheduling {

AbstractModel::AbstractModel(QObject* parent) : QObject(parent) {}

AbstractModel::~AbstractModel() = default;

void AbstractModel::setDateRange(const QDate& first, const QDate& last)
{
    setDateTimeRange(QDateTime(first, QTime(0, 0), Qt::UTC),
                     QDateTime(last.addDays(1), QTime(0, 0), Qt::UTC));
}

void AbstractModel::setDateTimeRange(const QDateTime& from, const QDateTime& to)
{
    m_rangeFrom = from;
    m_rangeTo = to;
    refresh();
}

bool AbstractModel::isRangeValid() const
{
    return m_rangeFrom.isValid() && m_rangeTo.isValid() && !(m_rangeTo < m_rangeFrom);
}

void AbstractModel::refresh()
{
    m_instances.clear();
    if (isRangeValid())
        loadRange(m_rangeFrom.date(), m_rangeTo.date());
}

void AbstractModel::reset()
{
    m_instances.clear();
    m_rangeFrom = QDateTime();
    m_rangeTo = QDateTime();
}

bool AbstractModel::insertInstance(const EventInstance& instance)
{
    return m_instances.insert(instance).second;
}

bool AbstractModel::removeEventInstances(std::int32_t eventId)
{
    return m_instances.get<ByEvent>().erase(eventId) > 0;
}

bool AbstractModel::hasInstances(std::int32_t eventId) const
{
    return m_instances.get<ByEvent>().count(eventId) > 0;
}

bool AbstractModel::removeInstance(std::int32_t eventId, const QDate& date)
{
    auto& byEvent = m_instances.get<ByEvent>();
    const auto [first, last] = byEvent.equal_range(eventId);
    for (auto it = first; it != last; ++it) {
        if (it->start.date() == date) {
            byEvent.erase(it);
            return true;
        }
    }
    return false;
}

bool AbstractModel::removeInstanceAt(std::int32_t eventId, const QDateTime& start)
{
    auto& byEvent = m_instances.get<ByEvent>();
    const auto [first, last] = byEvent.equal_range(eventId);
    for (auto it = first; it != last; ++it) {
        if (it->start == start) {
            byEvent.erase(it);
            return true;
        }
    }
    return false;
}

void AbstractModel::setInstanceDuration(const EventInstance& instance, std::int64_t seconds)
{
    const auto it = m_instances.find(instance);
    if (it == m_instances.end())
        return;
    // A collision with another cached instance erases the modified one.
    m_instances.modify(it, [seconds](EventInstance& cached) { cached.duration = seconds; });
}

const EventInstance* AbstractModel::findInstance(std::int32_t eventId, const QDate& date) const
{
    if (!isRangeValid() || !date.isValid() || date < m_rangeFrom.date() || m_rangeTo.date() < date)
        return nullptr;
    const EventInstance* found = nullptr;
    const auto [first, last] = m_instances.get<ByEvent>().equal_range(eventId);
    for (auto it = first; it != last; ++it) {
        if (it->start.date() == date && (!found || *it < *found))
            found = &*it;
    }
    return found;
}

std::vector<const EventInstance*> AbstractModel::instancesOfEvent(std::int32_t eventId) const
{
    std::vector<const EventInstance*> result;
    const auto [first, last] = m_instances.get<ByEvent>().equal_range(eventId);
    for (auto it = first; it != last; ++it)
        result.push_back(&*it);
    std::sort(result.begin(), result.end(),
              [](const EventInstance* a, const EventInstance* b) { return *a < *b; });
    return result;
}

} // namespace Scheduling
