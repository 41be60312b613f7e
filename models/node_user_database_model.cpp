#include "models/node_user_database_model.h"

#include "network/node_watcher.h"

NodeUserDatabaseModel::NodeUserDatabaseModel(NodeWatcher& watcher, QObject* parent)
    : QAbstractListModel(parent), m_watcher(watcher)
{
    static const bool registered = [] {
        qRegisterMetaType<SecurityGroups>("SecurityGroups");
        return true;
    }();
    (void)registered;
    reload();
    connect(&watcher, &NodeWatcher::nodeChanged, this, &NodeUserDatabaseModel::reload);
}

void NodeUserDatabaseModel::reload()
{
    beginResetModel();
    m_users = m_watcher.userDatabase();
    endResetModel();
}

int NodeUserDatabaseModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_users.size());
}

QVariant NodeUserDatabaseModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const auto& user = m_users[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole)
        return user.first;
    if (role == SecurityGroupsRole)
        return QVariant::fromValue(user.second);
    return QVariant();
}
