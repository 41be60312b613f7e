#include "touch/models/schedule_view_item_cache.h"

#include "scheduling/views/view_item_cache.h"

#include "zelkor_core/assertions.h"

#include <climits>
#include <utility>

namespace Touch {

ScheduleViewItemCache::ScheduleViewItemCache(
    std::shared_ptr<Scheduling::Views::ItemCache> itemsLayout, QObject* parent)
    : QObject(parent)
{
    ZELKOR_ASSERT(itemsLayout);
    m_layout = std::move(itemsLayout);
}

ScheduleViewItemCache::~ScheduleViewItemCache() = default;

void ScheduleViewItemCache::clear()
{
    m_firstDate = QDate();
    m_days.clear();
}

void ScheduleViewItemCache::setRange(const QDate& first, const QDate& end)
{
    m_firstDate = first;
    const qint64 days = first.isValid() && end.isValid() ? first.daysTo(end) : 0;
    m_days.resize(std::size_t(days > 0 ? days : 0));
}

std::optional<int> ScheduleViewItemCache::dayIndex(const QDate& date) const
{
    if (!m_firstDate.isValid() || !date.isValid())
        return std::nullopt;
    const qint64 index = m_firstDate.daysTo(date);
    if (index < 0 || index >= qint64(m_days.size()))
        return std::nullopt;
    return int(index);
}

void ScheduleViewItemCache::addItem(const ScheduleViewItem& item, const QDate& date)
{
    if (const auto index = dayIndex(date))
        m_days[std::size_t(*index)].push_back(item);
}

void ScheduleViewItemCache::notifyItemsChanged()
{
    emit itemsChanged();
}

const ScheduleViewItemCache::ItemList& ScheduleViewItemCache::itemsForDate(const QDate& date) const
{
    static const ItemList none;
    const auto index = dayIndex(date);
    return index ? m_days[std::size_t(*index)] : none;
}

int ScheduleViewItemCache::itemCountForDate(const QDate& date) const
{
    return int(itemsForDate(date).size());
}

int ScheduleViewItemCache::subdivisionsAt(const QDate& date, int point) const
{
    if (!m_firstDate.isValid() || !date.isValid())
        return 0;
    const qint64 column = m_firstDate.daysTo(date);
    if (column < INT_MIN || column > INT_MAX)
        return 0;
    // The layout answers 0 for a column or point outside its cells.
    return m_layout->overlapCountAt(QPoint(int(column), point));
}

} // namespace Touch
