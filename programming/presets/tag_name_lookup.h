// The display names of tags (typed array 47) for tag pickers, cached per id.
#pragma once

#include "programming/presets/caching_name_lookup.h"

class TagNameLookup : public CachingNameLookup
{
public:
    QString lookupName(unsigned int tagId) const override;
};
