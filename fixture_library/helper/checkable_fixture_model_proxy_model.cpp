#include "fixture_library/helper/checkable_fixture_model_proxy_model.h"

#include "fixture_library/helper/fixture_model_helper_model.h"

CheckableFixtureModelProxyModel::CheckableFixtureModelProxyModel(FixtureModelHelperModel* selection,
                                                                 QObject* parent)
    : QIdentityProxyModel(parent), m_selection(selection)
{
    connect(m_selection, &QAbstractItemModel::modelReset, this,
            &CheckableFixtureModelProxyModel::selectionReset);
}

std::optional<GlobalFixtureModelKey>
CheckableFixtureModelProxyModel::keyOfIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return std::nullopt;
    const FixtureModelKey key = GlobalFixtureModelKeys::keyFromVariant(index.data(SourceKeyRole));
    if (key.isComplete())
        return GlobalFixtureModelKey(key);
    const QUuid uuid = index.data(SourceUuidRole).value<QUuid>();
    if (!uuid.isNull())
        return GlobalFixtureModelKey(uuid);
    return std::nullopt;
}

QVariant CheckableFixtureModelProxyModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::CheckStateRole)
        return QIdentityProxyModel::data(index, role);
    if (!index.isValid())
        return QVariant();
    const std::optional<GlobalFixtureModelKey> key = keyOfIndex(index);
    const bool checked = key && m_selection->isSelected(*key);
    return QVariant::fromValue(checked ? Qt::Checked : Qt::Unchecked);
}

bool CheckableFixtureModelProxyModel::setData(const QModelIndex& index, const QVariant& value,
                                              int role)
{
    const std::optional<GlobalFixtureModelKey> key =
        role == Qt::CheckStateRole ? keyOfIndex(index) : std::nullopt;
    if (!key)
        return QIdentityProxyModel::setData(index, value, role);
    bool converts = false;
    int state = value.toInt(&converts);
    if (!converts)
        state = Qt::Unchecked;
    m_selection->setSelected(*key, state == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CheckableFixtureModelProxyModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QIdentityProxyModel::flags(index);
    const std::optional<GlobalFixtureModelKey> key = keyOfIndex(index);
    if (!key)
        return result;
    result |= Qt::ItemIsUserCheckable;
    if (m_selection->isUsedInProject(*key))
        result &= ~Qt::ItemIsEnabled;
    return result;
}

// The check states follow the selection; views repaint on the change.
void CheckableFixtureModelProxyModel::selectionReset()
{
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {});
}
