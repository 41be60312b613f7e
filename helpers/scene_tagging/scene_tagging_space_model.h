// The space choice of the scene tagging helper: the application's spaces, then "All".
#pragma once

#include "models/append_proxy_model.h"

class SceneTaggingSpaceModel : public AppendProxyModel<unsigned int>
{
public:
    explicit SceneTaggingSpaceModel(QAbstractItemModel* source, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The root is no item: it has no flags, as item views and model checks expect.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
