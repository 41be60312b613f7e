#include "models/direct_connect_addresses_model.h"

void DirectConnectAddressesModel::setAddresses(const std::set<QString>& addresses)
{
    beginResetModel();
    m_addresses.clear();
    for (const QString& address : addresses)
        m_addresses.append(address);
    endResetModel();
}

void DirectConnectAddressesModel::clearAddresses()
{
    beginResetModel();
    m_addresses.clear();
    endResetModel();
}

int DirectConnectAddressesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_addresses.size();
}

QVariant DirectConnectAddressesModel::data(const QModelIndex& index, int role) const
{
    if (role != AddressRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    return m_addresses.at(index.row());
}
