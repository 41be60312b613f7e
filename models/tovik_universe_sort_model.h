// Universes sorted by owner (the controller's own, remote devices, protocols, power supplies),
// then by output driver type, then by universe number. The patch universe list and the patch
// validation page sit on it; its user sets the source.
#pragma once

#include <QSortFilterProxyModel>

class TovikUniverseSortModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TovikUniverseSortModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
