#include "models/tags/editable_tag_set_filter_model.h"

#include "model/tag_set.h"

bool EditableTagSetFilterModel::acceptsTagSet(const TagSet* tagSet) const
{
    return tagSet && tagSet->canControlPanelEdit();
}
