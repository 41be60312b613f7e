// The KiNET power-supply types sorted by name for the KiNET pages: ascending, kept sorted as the
// list changes, numbers inside names compared by value ("PDS-60ca 7.5V" before "PDS-150e").
#pragma once

#include <QSortFilterProxyModel>

class KinetPowerSupplyLibrarySortProxy : public QSortFilterProxyModel
{
public:
    explicit KinetPowerSupplyLibrarySortProxy(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
