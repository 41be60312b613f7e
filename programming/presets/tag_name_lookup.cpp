#include "programming/presets/tag_name_lookup.h"

#include "programming/presets/display_names.h"

#include <climits>

QString TagNameLookup::lookupName(unsigned int tagId) const
{
    return tagId > unsigned(INT_MAX) ? QString()
                                     : PresetTemplates::DisplayNames::tagName(int(tagId));
}
