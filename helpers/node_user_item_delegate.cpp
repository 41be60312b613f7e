#include "helpers/node_user_item_delegate.h"

#include "models/node_user_database_model.h"

#include "model/security_groups.h"

NodeUserItemDelegate::NodeUserItemDelegate(QObject* parent) : AbstractTovikItemDelegate(parent) {}

QString NodeUserItemDelegate::detailText(const QModelIndex& index)
{
    return permissionsText(
        index.data(NodeUserDatabaseModel::SecurityGroupsRole).value<SecurityGroups>());
}

void NodeUserItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    item.detail = detailText(index);
    item.options |= CardStyle::ShowDetailedText;
}
