// The working selection sorted by name, runs of digits by their value ("Par 2" before "Par 10").
// The owner turns dynamic sorting on and sorts column 0 ascending.
#pragma once

#include <QSortFilterProxyModel>

class SelectedFixtureModelProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
