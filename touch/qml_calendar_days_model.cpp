#include "touch/qml_calendar_days_model.h"

#include "touch/models/calendar_days_model.h"
#include "touch/qml_dates.h"
#include "touch/qml_role_names.h"

namespace Touch {
namespace V1 {

QVariant QmlCalendarDaysModel::data(const QModelIndex& index, int role) const
{
    const QVariant value = QIdentityProxyModel::data(index, role);
    return role == CalendarDaysModel::DateRole ? dateValueToQml(value) : value;
}

QHash<int, QByteArray> QmlCalendarDaysModel::roleNames() const
{
    return withRoleNames(QIdentityProxyModel::roleNames(),
                         {{CalendarDaysModel::DateRole, "dayDate"},
                          {CalendarDaysModel::SelectedRole, "isSelected"},
                          {CalendarDaysModel::TodayRole, "isToday"}});
}

} // namespace V1
} // namespace Touch
