#include "programming/presets/flicker_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/flicker_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <array>

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

FlickerPresetTemplate::FlickerPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList FlickerPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Fire"),
            QCoreApplication::translate("PresetTemplates", "Nature"),
            QCoreApplication::translate("PresetTemplates", "Uniform")};
}

namespace {

struct FlickerStyle
{
    std::int32_t flickerTime;
    std::array<std::uint16_t, 4> shapes;
};

// "Brimstone", "Lava", "Flames"; each is told apart by its flicker time.
constexpr std::array<FlickerStyle, 3> flickerStyles = {{
    {300000, {33, 128, 106, 51}},
    {100000, {87, 55, 119, 77}},
    {30000, {33, 128, 106, 51}},
}};

int flickerStyleOf(const FlickerParams& record)
{
    for (std::size_t style = 0; style < flickerStyles.size(); ++style) {
        if (flickerStyles[style].flickerTime == record.time)
            return int(style);
    }
    return -1;
}

void writeFlickerStyle(FlickerParams& record, std::size_t style)
{
    const FlickerStyle& row = flickerStyles[style];
    record.time = row.flickerTime;
    record.value2 = row.shapes[0];
    record.value3 = row.shapes[1];
    record.value4 = row.shapes[2];
    record.value5 = row.shapes[3];
}

} // namespace

const PresetTemplates::PropertyDescriptors& FlickerPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Style),
                                          {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Brimstone")},
                                           {1, QT_TRANSLATE_NOOP("PresetTemplates", "Lava")},
                                           {2, QT_TRANSLATE_NOOP("PresetTemplates", "Flames")}}},
    };
    return properties;
}

void FlickerPresetTemplate::doWriteDefaults(FlickerParams& record)
{
    record.gradient.clear();
    record.gradient.addPoint(9830, RGBData::fromRgb(255, 0, 0));
    record.gradient.addPoint(32768, RGBData::fromRgb(255, 191, 30));
    record.gradient.addPoint(55705, RGBData::fromRgb(255, 234, 0));
    writeFlickerStyle(record, 2);
    record.value1 = 42911;
    record.flag = 1;
    record.lastFlag = 0;
}

QVariant FlickerPresetTemplate::doGetValue(const FlickerParams& record, PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::Style)) {
        const int style = flickerStyleOf(record);
        return style < 0 ? QVariant() : QVariant(uint(style));
    }
    return QVariant();
}

void FlickerPresetTemplate::doSetValue(FlickerParams& record, PropertyKey key,
                                       const QVariant& value)
{
    if (key != PropertyKey(PropertyKind::Style))
        return;
    const auto style = PresetTemplates::unsignedFromVariant(value);
    if (style && *style < flickerStyles.size())
        writeFlickerStyle(record, *style);
}

void FlickerPresetTemplate::doRandomise(FlickerParams& record)
{
    PresetTemplates::RandomDraws draws;
    // A known style always changes to one of the other two.
    const int current = flickerStyleOf(record);
    const int style = current < 0 ? draws.uniformInt(0, 2) : (current + draws.uniformInt(1, 2)) % 3;
    writeFlickerStyle(record, std::size_t(style));
}

QIcon FlickerPresetTemplate::doGetIcon(const FlickerParams& record, const QSize& size) const
{
    return QIcon(FlickerPreset::icon(record, size.width(), size.height()));
}
