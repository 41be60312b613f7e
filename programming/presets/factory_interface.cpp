#include "programming/presets/factory_interface.h"

namespace PresetTemplates {

FactoryInterface::~FactoryInterface() = default;

} // namespace PresetTemplates
