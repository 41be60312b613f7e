// The day items of the touch schedule page, one list per day of the shown range, as the
// schedule view coordinator laid them out; answers the grid's questions per date (items, their
// count, the side-by-side subdivisions at a point of the day). Items refer to the laid-out
// items of the shared layout, so this cache is cleared before the layout is.
#pragma once

#include "touch/models/schedule_view_item.h"

#include <QDate>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace Scheduling {
namespace Views {
class ItemCache;
}
} // namespace Scheduling

namespace Touch {

class ScheduleViewItemCache : public QObject
{
    Q_OBJECT

public:
    using ItemList = std::vector<ScheduleViewItem>;

    // The layout is required.
    explicit ScheduleViewItemCache(std::shared_ptr<Scheduling::Views::ItemCache> itemsLayout,
                                   QObject* parent = nullptr);
    ~ScheduleViewItemCache() override;

    void clear();
    // One list per day from first to end, the end date excluded; lists that stay keep their
    // items.
    void setRange(const QDate& first, const QDate& end);
    // Ignored for a date without a list.
    void addItem(const ScheduleViewItem& item, const QDate& date);
    std::optional<int> dayIndex(const QDate& date) const;
    void notifyItemsChanged();

    QDate firstDate() const { return m_firstDate; }
    std::size_t dayCount() const { return m_days.size(); }
    // Valid until the cache changes; an empty list for a date without one.
    const ItemList& itemsForDate(const QDate& date) const;
    int itemCountForDate(const QDate& date) const;
    // The layout's subdivision count at the point of the date's column; 0 outside its cells.
    int subdivisionsAt(const QDate& date, int point) const;

signals:
    void itemsChanged();

private:
    QDate m_firstDate;
    std::shared_ptr<Scheduling::Views::ItemCache> m_layout;
    std::vector<ItemList> m_days;
};

} // namespace Touch
