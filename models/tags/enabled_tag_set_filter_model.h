// Keeps the enabled tag sets, as the engine's tag simulation and the schedule views show them.
#pragma once

#include "models/tags/tag_set_filter_model.h"

class EnabledTagSetFilterModel : public TagSetFilterModel
{
public:
    using TagSetFilterModel::TagSetFilterModel;

    bool acceptsTagSet(const TagSet* tagSet) const override;
};
