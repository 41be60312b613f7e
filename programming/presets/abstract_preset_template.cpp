#include "programming/presets/abstract_preset_template.h"

namespace PresetTemplates {

AbstractPresetTemplate::~AbstractPresetTemplate() = default;

} // namespace PresetTemplates
