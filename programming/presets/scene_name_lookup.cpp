#include "programming/presets/scene_name_lookup.h"

#include "programming/presets/display_names.h"

#include <climits>

QString SceneNameLookup::lookupName(unsigned int sceneId) const
{
    return sceneId > unsigned(INT_MAX) ? QString()
                                       : PresetTemplates::DisplayNames::sceneName(int(sceneId));
}
