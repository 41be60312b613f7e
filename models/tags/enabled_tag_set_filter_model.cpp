#include "models/tags/enabled_tag_set_filter_model.h"

#include "model/tag_set.h"

bool EnabledTagSetFilterModel::acceptsTagSet(const TagSet* tagSet) const
{
    return tagSet && tagSet->isEnabled();
}
