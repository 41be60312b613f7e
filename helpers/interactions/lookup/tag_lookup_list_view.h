// The tag lookup table's numbered list, with its own card delegate.
#pragma once

#include "helpers/interactions/lookup/transform_lookup_list_view.h"

class TagLookupListView : public TransformLookupListView
{
    Q_OBJECT

public:
    explicit TagLookupListView(QWidget* parent);
};
