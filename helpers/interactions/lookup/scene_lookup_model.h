// The lookup table of the scene lookup transform: each filled slot shows its scene's name.
#pragma once

#include "helpers/interactions/lookup/transform_lookup_model.h"

class SceneLookupModel : public TransformLookupModel
{
    Q_OBJECT

public:
    explicit SceneLookupModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void sceneIdsChanged(std::vector<Archive::ObjectId> sceneIds);
};
