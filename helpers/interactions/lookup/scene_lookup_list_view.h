// The scene lookup table's numbered list, with its own card delegate.
#pragma once

#include "helpers/interactions/lookup/transform_lookup_list_view.h"

class SceneLookupListView : public TransformLookupListView
{
    Q_OBJECT

public:
    explicit SceneLookupListView(QWidget* parent);
};
