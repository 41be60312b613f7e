// The tag sets of the tag model ordered by their number, each shown as "<number>: <name>" (the
// default name of its kind for an unnamed set). The tag sets page lists them.
#pragma once

#include "models/tags/tag_sort_filter_model.h"

class NumberedTagSetModel : public TagSortFilterModel
{
public:
    explicit NumberedTagSetModel(QObject* parent = nullptr);
    ~NumberedTagSetModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
