// The users of a controller's user database with their permission groups, for the user pages
// of the controller wizards; it follows the controller its NodeWatcher watches and reloads on
// every change the watcher reports.
#pragma once

#include "model/security_groups.h"

#include <QAbstractListModel>

#include <utility>
#include <vector>

class NodeWatcher;

class NodeUserDatabaseModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int SecurityGroupsRole = 257;

    explicit NodeUserDatabaseModel(NodeWatcher& watcher, QObject* parent = nullptr);

    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    NodeWatcher& m_watcher;
    std::vector<std::pair<QString, SecurityGroups>> m_users;
};
