#include "programming/presets/wave_shape_style.h"

#include <QtGlobal>

namespace PresetTemplates {

std::uint16_t waveShapeForStyle(std::uint32_t style)
{
    switch (style) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 3:
        return 6;
    default:
        return 1;
    }
}

std::uint32_t waveStyleOfShape(std::uint16_t shape)
{
    switch (shape) {
    case 3:
        return 1;
    case 4:
        return 2;
    case 6:
        return 3;
    default:
        return 0;
    }
}

DiscreteProperty waveStyleProperty()
{
    return DiscreteProperty{PropertyKey(PropertyKind::Style),
                            {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Smooth")},
                             {1, QT_TRANSLATE_NOOP("PresetTemplates", "Snap")},
                             {2, QT_TRANSLATE_NOOP("PresetTemplates", "Bounce")},
                             {3, QT_TRANSLATE_NOOP("PresetTemplates", "Ramp")}}};
}

} // namespace PresetTemplates
