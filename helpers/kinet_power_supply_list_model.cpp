#include "helpers/kinet_power_supply_list_model.h"

KinetPowerSupplyListModel::KinetPowerSupplyListModel(
    std::unique_ptr<KinetRoleToColumnMapper> mapper, QObject* parent)
    : QAbstractProxyModel(parent), m_mapper(std::move(mapper))
{
}

KinetPowerSupplyListModel::~KinetPowerSupplyListModel() = default;

void KinetPowerSupplyListModel::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        m_connections = {
            connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                    [this] { beginResetModel(); }),
            connect(source, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); }),
            connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    [this](const QModelIndex& parent, int first, int last) {
                        if (!parent.isValid())
                            beginInsertRows(QModelIndex(), first, last);
                    }),
            connect(source, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex& parent) {
                        if (!parent.isValid())
                            endInsertRows();
                    }),
            connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    [this](const QModelIndex& parent, int first, int last) {
                        if (!parent.isValid())
                            beginRemoveRows(QModelIndex(), first, last);
                    }),
            connect(source, &QAbstractItemModel::rowsRemoved, this,
                    [this](const QModelIndex& parent) {
                        if (!parent.isValid())
                            endRemoveRows();
                    }),
            // Any change of a source row is a change of the list row: its texts come from
            // several source columns.
            connect(source, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                        if (topLeft.parent().isValid())
                            return;
                        emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), 0));
                    }),
        };
    }
    endResetModel();
}

QModelIndex KinetPowerSupplyListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= rowCount())
        return QModelIndex();
    return createIndex(row, 0);
}

QModelIndex KinetPowerSupplyListModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int KinetPowerSupplyListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    return sourceModel()->rowCount();
}

int KinetPowerSupplyListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QModelIndex KinetPowerSupplyListModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return QModelIndex();
    return sourceModel()->index(proxyIndex.row(), 0);
}

QModelIndex KinetPowerSupplyListModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.parent().isValid())
        return QModelIndex();
    return index(sourceIndex.row(), 0);
}

QVariant KinetPowerSupplyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !sourceModel())
        return QVariant();
    if (role < KinetRoleToColumnMapper::NumberRole)
        return sourceModel()->index(index.row(), 0).data(role);
    const int column = m_mapper->columnForRole(role);
    if (column < 0)
        return QVariant();
    return sourceModel()->index(index.row(), column).data(Qt::DisplayRole);
}

Qt::ItemFlags KinetPowerSupplyListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !sourceModel())
        return Qt::NoItemFlags;
    const Qt::ItemFlags source = sourceModel()->index(index.row(), 0).flags();
    return source.testFlag(Qt::ItemIsSelectable) ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                                 : Qt::NoItemFlags;
}
