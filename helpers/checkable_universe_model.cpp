#include "helpers/checkable_universe_model.h"

#include "helpers/assign_controller_helper_model.h"

CheckableUniverseModel::CheckableUniverseModel(AssignControllerHelperModel& model, QObject* parent)
    : QIdentityProxyModel(parent), m_model(model)
{
    qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
    // Another controller clears every mark at once.
    connect(&m_model, &AssignControllerHelperModel::excessChannelCountChanged, this, [this] {
        const int rows = rowCount();
        if (rows > 0)
            emit dataChanged(index(0, 0), index(rows - 1, 0), {Qt::CheckStateRole});
    });
}

CheckableUniverseModel::~CheckableUniverseModel() = default;

QVariant CheckableUniverseModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::CheckStateRole)
        return QIdentityProxyModel::data(index, role);
    if (!index.isValid())
        return QVariant();
    bool known = false;
    const uint universe = index.data(universeIdRole).toUInt(&known);
    return known && m_model.isUniverseUnpatched(universe) ? Qt::Checked : Qt::Unchecked;
}

bool CheckableUniverseModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return QIdentityProxyModel::setData(index, value, role);
    if (!index.isValid())
        return false;
    QVariant state = value;
    if (state.userType() != qMetaTypeId<Qt::CheckState>())
        state.convert(qMetaTypeId<Qt::CheckState>());
    bool known = false;
    const uint universe = index.data(universeIdRole).toUInt(&known);
    if (!known)
        return false;
    m_model.setUnpatchUniverse(universe, state.value<Qt::CheckState>() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CheckableUniverseModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QIdentityProxyModel::flags(index);
    return QIdentityProxyModel::flags(index) | Qt::ItemIsUserCheckable;
}
