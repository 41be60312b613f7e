#include "helpers/interactions/lookup/scene_lookup_list_view.h"

#include "helpers/interactions/lookup/scene_lookup_item_delegate.h"

SceneLookupListView::SceneLookupListView(QWidget* parent)
    : TransformLookupListView(new SceneLookupItemDelegate(parent), parent)
{
}
