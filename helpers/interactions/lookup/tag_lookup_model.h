// The lookup table of the tag lookup transform: each filled slot shows its tag's name.
#pragma once

#include "helpers/interactions/lookup/transform_lookup_model.h"

class TagLookupModel : public TransformLookupModel
{
    Q_OBJECT

public:
    explicit TagLookupModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void tagIdsChanged(std::vector<Archive::ObjectId> tagIds);
};
