// The day cells of a theme's month calendar (reached as "CalendarData".daysModel): "dayDate"
// in the QML date form, "isSelected" and "isToday"; the display role is the day of the month.
#pragma once

#include <QIdentityProxyModel>

namespace Touch {
namespace V1 {

class QmlCalendarDaysModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace V1
} // namespace Touch
