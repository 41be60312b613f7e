#include "model/programming/timeline_el_type.h"

#include <QObject>

#include <iterator>

namespace {

struct PresetTypeRow
{
    std::uint32_t type;
    const char* name;
    const char* group;
};

const char* const staticPresetGroup = "Static Preset Type";
const char* const twoDPresetGroup = "2D Preset Type";
const char* const daliPresetGroup = "Dali Preset Type";

// The display names, translated in the context "QObject" with the group as disambiguation.
const PresetTypeRow presetTypeRows[] = {
    {1, QT_TRANSLATE_NOOP("QObject", "Gradient"), staticPresetGroup},
    {2, QT_TRANSLATE_NOOP("QObject", "Random"), staticPresetGroup},
    {3, QT_TRANSLATE_NOOP("QObject", "Rainbow"), staticPresetGroup},
    {4, QT_TRANSLATE_NOOP("QObject", "Strobe"), staticPresetGroup},
    {5, QT_TRANSLATE_NOOP("QObject", "Sparkle"), staticPresetGroup},
    {6, QT_TRANSLATE_NOOP("QObject", "Chase"), staticPresetGroup},
    {7, QT_TRANSLATE_NOOP("QObject", "Wave"), staticPresetGroup},
    {8, QT_TRANSLATE_NOOP("QObject", "White"), staticPresetGroup},
    {9, QT_TRANSLATE_NOOP("QObject", "Flicker"), staticPresetGroup},
    {10, QT_TRANSLATE_NOOP("QObject", "Hue Fade"), staticPresetGroup},
    {11, QT_TRANSLATE_NOOP("QObject", "Colour"), staticPresetGroup},
    {12, QT_TRANSLATE_NOOP("QObject", "Burst"), nullptr},
    {13, QT_TRANSLATE_NOOP("QObject", "Crossfade"), nullptr},
    {14, QT_TRANSLATE_NOOP("QObject", "Direct Colour"), staticPresetGroup},
    {15, QT_TRANSLATE_NOOP("QObject", "Recording"), nullptr},
    {100, QT_TRANSLATE_NOOP("QObject", "Scene"), twoDPresetGroup},
    {200, QT_TRANSLATE_NOOP("QObject", "Media"), nullptr},
    {201, QT_TRANSLATE_NOOP("QObject", "2D Rainbow"), nullptr},
    {202, QT_TRANSLATE_NOOP("QObject", "2D Gradient"), nullptr},
    {203, QT_TRANSLATE_NOOP("QObject", "Starfield"), twoDPresetGroup},
    {204, QT_TRANSLATE_NOOP("QObject", "2D Wave"), nullptr},
    {205, QT_TRANSLATE_NOOP("QObject", "Live Video"), nullptr},
    {206, QT_TRANSLATE_NOOP("QObject", "Custom"), twoDPresetGroup},
    {207, QT_TRANSLATE_NOOP("QObject", "Perlin Noise"), nullptr},
    {208, QT_TRANSLATE_NOOP("QObject", "Text"), nullptr},
    {209, QT_TRANSLATE_NOOP("QObject", "2D Chase"), nullptr},
    {210, QT_TRANSLATE_NOOP("QObject", "Particle"), twoDPresetGroup},
    {211, QT_TRANSLATE_NOOP("QObject", "Fireflies"), twoDPresetGroup},
    {212, QT_TRANSLATE_NOOP("QObject", "Nebula"), twoDPresetGroup},
    {213, QT_TRANSLATE_NOOP("QObject", "Bubbles"), twoDPresetGroup},
    {214, QT_TRANSLATE_NOOP("QObject", "Tiles"), nullptr},
    {215, QT_TRANSLATE_NOOP("QObject", "Cells"), nullptr},
    {216, QT_TRANSLATE_NOOP("QObject", "Bokeh"), nullptr},
    {217, QT_TRANSLATE_NOOP("QObject", "Ripple"), nullptr},
    {218, QT_TRANSLATE_NOOP("QObject", "2D Burst"), nullptr},
    {219, QT_TRANSLATE_NOOP("QObject", "Gradient Mesh"), nullptr},
    {300, QT_TRANSLATE_NOOP("QObject", "Set Level"), daliPresetGroup},
    {301, QT_TRANSLATE_NOOP("QObject", "Recall Scene"), daliPresetGroup},
    {302, QT_TRANSLATE_NOOP("QObject", "Set RGB Colour"), daliPresetGroup},
    {303, QT_TRANSLATE_NOOP("QObject", "Set Colour Temperature"), daliPresetGroup},
};

const PresetTypeRow* findPresetTypeRow(std::uint32_t type)
{
    for (const auto& row : presetTypeRows) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

} // namespace

int presetParameterCategory(std::uint32_t type)
{
    if (type < 16)
        return 0;
    if (type == 100)
        return 2;
    if (type == 200)
        return 3;
    if (type == 206)
        return 5;
    if (is2DPresetType(type))
        return 1;
    if (type >= 300 && type <= 303)
        return 4;
    return 6;
}

bool is2DPresetType(std::uint32_t type)
{
    return type >= 200 && type <= 219;
}

const char* presetTypeSourceName(std::uint32_t type)
{
    const PresetTypeRow* row = findPresetTypeRow(type);
    return row ? row->name : nullptr;
}

const char* presetTypeNameGroup(std::uint32_t type)
{
    const PresetTypeRow* row = findPresetTypeRow(type);
    return row ? row->group : nullptr;
}

QString presetTypeName(std::uint32_t type)
{
    const PresetTypeRow* row = findPresetTypeRow(type);
    return row ? QObject::tr(row->name, row->group) : QString();
}
