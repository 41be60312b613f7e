// The cards of the tag lookup table.
#pragma once

#include "helpers/interactions/lookup/transform_lookup_item_delegate.h"

class TagLookupItemDelegate : public TransformLookupItemDelegate
{
    Q_DECLARE_TR_FUNCTIONS(TagLookupItemDelegate)

public:
    explicit TagLookupItemDelegate(QObject* parent = nullptr);

    QString clearActionDescription() const override;
};
