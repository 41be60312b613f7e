#include "touch/qml_schedule_item_list.h"

#include "touch/qml_role_names.h"
#include "touch/qml_schedule_view_item_data.h"

namespace Touch {
namespace V1 {

QmlScheduleItemList::QmlScheduleItemList(QObject* parent) : QAbstractListModel(parent) {}

QVariant QmlScheduleItemList::items() const
{
    return QVariant(QmlScheduleViewItemData::itemPointersMetaType(), &m_items);
}

void QmlScheduleItemList::setItems(const QVariant& value)
{
    const int type = QmlScheduleViewItemData::itemPointersMetaType();
    beginResetModel();
    m_items.clear();
    if (value.userType() == type) {
        m_items = *static_cast<const ScheduleItemPointers*>(value.constData());
    } else if (value.canConvert(type)) {
        QVariant converted = value;
        if (converted.convert(type))
            m_items = *static_cast<const ScheduleItemPointers*>(converted.constData());
    }
    endResetModel();
}

void QmlScheduleItemList::setTimeFormat(const QString& format)
{
    if (format == m_timeFormat)
        return;
    m_timeFormat = format;
    if (!m_items.empty())
        emit dataChanged(index(0), index(int(m_items.size()) - 1), {TimeRangeRole});
}

int QmlScheduleItemList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant QmlScheduleItemList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ScheduleViewItem* item = m_items[std::size_t(index.row())];
    switch (role) {
    case NameRole:
        return item->name();
    case TimeRangeRole:
        return item->timeRange(m_timeFormat);
    case ColourRole:
        return item->colour();
    case ShowRecurrenceRole:
        return item->showRecurrence();
    case EventIdRole:
        return uint(item->eventId());
    case StartPointRole:
        return item->startPoint();
    case EndPointRole:
        return item->endPoint();
    case OverlapPositionRole:
        return int(item->overlapPosition());
    case InstanceStartDateRole:
        return item->instanceStartDate();
    default:
        return {};
    }
}

QHash<int, QByteArray> QmlScheduleItemList::roleNames() const
{
    return withRoleNames(QAbstractListModel::roleNames(),
                         {{NameRole, "name"},
                          {TimeRangeRole, "timeRange"},
                          {ColourRole, "colour"},
                          {ShowRecurrenceRole, "showRecurrence"},
                          {EventIdRole, "eventId"},
                          {StartPointRole, "startPoint"},
                          {EndPointRole, "endPoint"},
                          {OverlapPositionRole, "overlapPosition"},
                          {InstanceStartDateRole, "instanceStartDate"}});
}

} // namespace V1
} // namespace Touch
