// The station library's sorted list: the models by name, every row draggable.
#pragma once

#include <QSortFilterProxyModel>

class StationLibraryProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit StationLibraryProxyModel(QObject* parent = nullptr);
    ~StationLibraryProxyModel() override;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
