// The addresses the user entered for controllers reached directly by address, in the order of
// the project's DirectConnectAddresses object. Its delegate reads the text at role 257; every
// other role is empty. The engine (member 42) fills it at activation and on every change of that
// object and empties it at deactivation.
#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <set>

class DirectConnectAddressesModel : public QAbstractListModel
{
public:
    static constexpr int AddressRole = 257;

    // The addresses come sorted in plain string order.
    void setAddresses(const std::set<QString>& addresses);
    void clearAddresses();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_addresses;
};
