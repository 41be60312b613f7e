#include "touch/qml_schedule_view_item_data.h"

#include "touch/models/schedule_view_item_cache.h"
#include "touch/qml_dates.h"

namespace Touch {
namespace V1 {

int QmlScheduleViewItemData::itemPointersMetaType()
{
    // Registered under exactly this spelling, which themes and tests name.
    static const int id = qRegisterNormalizedMetaType<ScheduleItemPointers>(
        "std::vector<const Touch::ScheduleViewItem *>");
    return id;
}

QmlScheduleViewItemData::QmlScheduleViewItemData(ScheduleViewItemCache* cache, QObject* parent)
    : QObject(parent), m_cache(cache)
{
    connect(m_cache, &ScheduleViewItemCache::itemsChanged, this,
            &QmlScheduleViewItemData::itemsChanged);
}

QVariant QmlScheduleViewItemData::itemsForDate(const QDateTime& date) const
{
    ScheduleItemPointers items;
    for (const ScheduleViewItem& item : m_cache->itemsForDate(dateFromQml(date)))
        items.push_back(&item);
    return QVariant(itemPointersMetaType(), &items);
}

int QmlScheduleViewItemData::itemCountForDate(const QDateTime& date) const
{
    return m_cache->itemCountForDate(dateFromQml(date));
}

int QmlScheduleViewItemData::subdivisionsAt(const QDateTime& date, int point) const
{
    return m_cache->subdivisionsAt(dateFromQml(date), point);
}

} // namespace V1
} // namespace Touch
