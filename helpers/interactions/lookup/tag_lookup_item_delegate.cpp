#include "helpers/interactions/lookup/tag_lookup_item_delegate.h"

TagLookupItemDelegate::TagLookupItemDelegate(QObject* parent) : TransformLookupItemDelegate(parent)
{
}

QString TagLookupItemDelegate::clearActionDescription() const
{
    return tr("Remove tag assignment from mapping");
}
