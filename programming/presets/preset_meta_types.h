// The value types that travel in QVariants between the preset templates and their editors and
// models: colours ("RGBData"), times ("std::chrono::milliseconds"), orientations
// ("Qt::Orientation") and element types ("TimelineElType"), plus the registry's row type.
#pragma once

#include "model/programming/timeline_el_type.h"

#include "zelkor_core/chrono_meta_type.h"
#include "zelkor_core/rgb_data_meta_type.h"

#include <QMetaType>

Q_DECLARE_METATYPE(TimelineElType)

namespace PresetTemplates {

// Registers the names once; the registry calls it when it is made.
void registerPresetMetaTypes();

} // namespace PresetTemplates
