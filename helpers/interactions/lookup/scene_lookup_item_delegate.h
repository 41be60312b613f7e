// The cards of the scene lookup table.
#pragma once

#include "helpers/interactions/lookup/transform_lookup_item_delegate.h"

class SceneLookupItemDelegate : public TransformLookupItemDelegate
{
    Q_DECLARE_TR_FUNCTIONS(SceneLookupItemDelegate)

public:
    explicit SceneLookupItemDelegate(QObject* parent = nullptr);

    QString clearActionDescription() const override;
};
