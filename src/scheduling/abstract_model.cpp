#include "scheduling/abstract_model.h"

namespace Scheduling {

AbstractModel::AbstractModel(QObject* parent) : QObject(parent) {}

AbstractModel::~AbstractModel() = default;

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

} // namespace Scheduling
