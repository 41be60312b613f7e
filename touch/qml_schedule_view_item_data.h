// The schedule day view's items as the theme's QML reads them ("scheduleItems"): one day's
// items, their count and the subdivisions at a point of the day.
#pragma once

#include "touch/models/schedule_view_item.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>

#include <vector>

namespace Touch {

class ScheduleViewItemCache;

namespace V1 {

// What itemsForDate answers and a schedule item list holds: pointers into the item cache.
using ScheduleItemPointers = std::vector<const ScheduleViewItem*>;

class QmlScheduleViewItemData : public QObject
{
    Q_OBJECT

public:
    explicit QmlScheduleViewItemData(ScheduleViewItemCache* cache, QObject* parent = nullptr);

    // The metatype of itemsForDate's answer, registered under its name on first use.
    static int itemPointersMetaType();

    // A "std::vector<const Touch::ScheduleViewItem *>" of pointers into the cache, valid until
    // the next itemsChanged(); empty outside the cache's range.
    Q_INVOKABLE QVariant itemsForDate(const QDateTime& date) const;
    Q_INVOKABLE int itemCountForDate(const QDateTime& date) const;
    Q_INVOKABLE int subdivisionsAt(const QDateTime& date, int point) const;

signals:
    void itemsChanged();

private:
    ScheduleViewItemCache* m_cache = nullptr;
};

} // namespace V1
} // namespace Touch
