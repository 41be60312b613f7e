// Keeps the tag sets whose active tag control panels may change, for the touch-interface pages.
#pragma once

#include "models/tags/tag_set_filter_model.h"

class EditableTagSetFilterModel : public TagSetFilterModel
{
public:
    using TagSetFilterModel::TagSetFilterModel;

    bool acceptsTagSet(const TagSet* tagSet) const override;
};
