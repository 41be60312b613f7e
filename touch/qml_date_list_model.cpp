#include "touch/qml_date_list_model.h"

#include "touch/models/date_list_model.h"
#include "touch/qml_dates.h"
#include "touch/qml_role_names.h"

namespace Touch {
namespace V1 {

QmlDateListModel::QmlDateListModel(QObject* parent)
    : QIdentityProxyModel(parent), m_dates(std::make_unique<DateListModel>())
{
    QIdentityProxyModel::setSourceModel(m_dates.get());
}

QmlDateListModel::~QmlDateListModel()
{
    QIdentityProxyModel::setSourceModel(nullptr);
}

void QmlDateListModel::setDateRange(const QDateTime& start, const QDateTime& end)
{
    m_dates->setDateRange(dateFromQml(start), dateFromQml(end));
}

void QmlDateListModel::setSourceModel(QAbstractItemModel*) {}

QVariant QmlDateListModel::data(const QModelIndex& index, int role) const
{
    const QVariant value = QIdentityProxyModel::data(index, role);
    return role == DateListModel::DateRole ? dateValueToQml(value) : value;
}

QHash<int, QByteArray> QmlDateListModel::roleNames() const
{
    return withRoleNames(QIdentityProxyModel::roleNames(), {{DateListModel::DateRole, "date"}});
}

} // namespace V1
} // namespace Touch
