#include "programming/presets/preset_meta_types.h"

#include "programming/presets/library.h"

namespace PresetTemplates {

void registerPresetMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<RGBData>("RGBData");
        qRegisterMetaType<std::chrono::milliseconds>("std::chrono::milliseconds");
        qRegisterMetaType<Qt::Orientation>("Qt::Orientation");
        qRegisterMetaType<TimelineElType>("TimelineElType");
        // The row argument of the registry's signals, as the signals name it.
        qRegisterMetaType<index_t>("index_t");
        qRegisterMetaType<index_t>("PresetTemplates::index_t");
        return true;
    }();
    (void)registered;
}

} // namespace PresetTemplates
