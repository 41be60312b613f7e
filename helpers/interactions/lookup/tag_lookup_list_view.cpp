#include "helpers/interactions/lookup/tag_lookup_list_view.h"

#include "helpers/interactions/lookup/tag_lookup_item_delegate.h"

TagLookupListView::TagLookupListView(QWidget* parent)
    : TransformLookupListView(new TagLookupItemDelegate(parent), parent)
{
}
