#include "helpers/abstract_checkable_archive_object_model.h"

QVariant AbstractCheckableArchiveObjectModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DecorationRole)
        return {};
    if (role == Qt::CheckStateRole)
        return QVariant::fromValue(isChecked(idOf(index)) ? Qt::Checked : Qt::Unchecked);
    return QIdentityProxyModel::data(index, role);
}

bool AbstractCheckableArchiveObjectModel::setData(const QModelIndex& index, const QVariant& value,
                                                  int role)
{
    if (role != Qt::CheckStateRole)
        return QIdentityProxyModel::setData(index, value, role);
    bool ok = false;
    const int state = value.toInt(&ok);
    emit checkedStateChanged(idOf(index), ok && state == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags AbstractCheckableArchiveObjectModel::flags(const QModelIndex& index) const
{
    return QIdentityProxyModel::flags(index) | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

Archive::ObjectId AbstractCheckableArchiveObjectModel::idOf(const QModelIndex& index) const
{
    bool ok = false;
    const uint id = mapToSource(index).data(idRole()).toUInt(&ok);
    return ok ? Archive::ObjectId(id) : 0;
}
