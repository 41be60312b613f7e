// The order of the fixture library panel's tiles: by display text with digits compared by value
// ("Par 2" before "Par 10"), every tile draggable.
#pragma once

#include <QSortFilterProxyModel>

class FixtureLibraryProxyModel : public QSortFilterProxyModel
{
public:
    explicit FixtureLibraryProxyModel(QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
