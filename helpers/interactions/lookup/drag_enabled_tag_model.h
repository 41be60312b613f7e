// The sorted and filtered tags as a drag source: each tag row drags its tag's id as tag-ids data.
#pragma once

#include "models/tags/tag_sort_filter_model.h"

class DragEnabledTagModel : public TagSortFilterModel
{
    Q_OBJECT

public:
    DragEnabledTagModel(TagModel* tagModel, QObject* parent);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
};
