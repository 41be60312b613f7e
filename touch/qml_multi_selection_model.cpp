#include "touch/qml_multi_selection_model.h"

namespace Touch {
namespace V1 {

QmlMultiSelectionModel::QmlMultiSelectionModel(QObject* parent)
    : QmlIdSetProxyModel("isSelected", parent)
{
}

void QmlMultiSelectionModel::setSelectionStatus(const QVariant& value)
{
    if (replaceIdSet(value))
        emit selectionStatusChanged();
}

void QmlMultiSelectionModel::setSelected(int id, bool status)
{
    if (changeId(id, status))
        emit selectionStatusChanged();
}

QVariant QmlMultiSelectionModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == markRole)
        return contains(index.data(Qt::UserRole).toUInt());
    return QIdentityProxyModel::data(index, role);
}

} // namespace V1
} // namespace Touch
