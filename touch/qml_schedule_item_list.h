// One day's schedule items as a list for the theme's day view ("ScheduleItemList"): the theme
// hands in what "scheduleItems".itemsForDate answers and hands in a new list after every
// itemsChanged, because the items point into the cache.
#pragma once

#include "touch/qml_schedule_view_item_data.h"

#include <QAbstractListModel>
#include <QString>
#include <QVariant>

#include <vector>

namespace Touch {
namespace V1 {

class QmlScheduleItemList : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant items READ items WRITE setItems)
    Q_PROPERTY(QString timeFormat READ timeFormat WRITE setTimeFormat)

public:
    enum Role {
        NameRole = 256,
        TimeRangeRole,
        ColourRole,
        ShowRecurrenceRole,
        EventIdRole,
        StartPointRole,
        EndPointRole,
        OverlapPositionRole,
        InstanceStartDateRole
    };

    explicit QmlScheduleItemList(QObject* parent = nullptr);

    QVariant items() const;
    // A value that is no list of schedule items (and converts to none) empties the list.
    void setItems(const QVariant& value);
    QString timeFormat() const { return m_timeFormat; }
    void setTimeFormat(const QString& format);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString m_timeFormat;
    ScheduleItemPointers m_items;
};

} // namespace V1
} // namespace Touch
