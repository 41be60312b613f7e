#include "programming/presets/brimstone_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/flicker_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <array>
#include <optional>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

struct BrimstoneStyle
{
    std::int32_t flickerTime;
    std::array<std::uint16_t, 4> shapes;
};

// Brimstone, Lava, Flames.
constexpr std::array<BrimstoneStyle, 3> brimstoneStyles = {{
    {600000, {33, 128, 106, 51}},
    {240000, {87, 55, 119, 77}},
    {45000, {154, 112, 89, 65}},
}};

void writeBrimstoneStyle(FlickerParams& record, std::size_t style)
{
    const BrimstoneStyle& row = brimstoneStyles[style];
    record.time = row.flickerTime;
    record.value2 = row.shapes[0];
    record.value3 = row.shapes[1];
    record.value4 = row.shapes[2];
    record.value5 = row.shapes[3];
}

// The style is known by its flicker time alone.
std::optional<std::size_t> brimstoneStyleOf(const FlickerParams& record)
{
    for (std::size_t style = 0; style < brimstoneStyles.size(); ++style) {
        if (brimstoneStyles[style].flickerTime == record.time)
            return style;
    }
    return std::nullopt;
}

} // namespace

BrimstonePresetTemplate::BrimstonePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList BrimstonePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Fire"),
            QCoreApplication::translate("PresetTemplates", "Nature"),
            QCoreApplication::translate("PresetTemplates", "Noisy"),
            QCoreApplication::translate("PresetTemplates", "Organic")};
}

const PresetTemplates::PropertyDescriptors& BrimstonePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Style),
                                          {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Brimstone")},
                                           {1, QT_TRANSLATE_NOOP("PresetTemplates", "Lava")},
                                           {2, QT_TRANSLATE_NOOP("PresetTemplates", "Flames")}}},
    };
    return properties;
}

void BrimstonePresetTemplate::doWriteDefaults(FlickerParams& record)
{
    record.gradient.clear();
    record.gradient.addPoint(8912, RGBData::fromRgb(0, 0, 0));
    record.gradient.addPoint(26082, RGBData::fromRgb(60, 5, 0));
    record.gradient.addPoint(43449, RGBData::fromRgb(255, 0, 0));
    record.gradient.addPoint(61406, RGBData::fromRgb(255, 125, 0));
    record.value1 = 23527;
    record.flag = 0;
    writeBrimstoneStyle(record, 0);
    record.lastFlag = 0;
}

QVariant BrimstonePresetTemplate::doGetValue(const FlickerParams& record, PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::Style)) {
        const auto style = brimstoneStyleOf(record);
        return style ? QVariant(uint(*style)) : QVariant();
    }
    return QVariant();
}

void BrimstonePresetTemplate::doSetValue(FlickerParams& record, PropertyKey key,
                                         const QVariant& value)
{
    if (key != PropertyKey(PropertyKind::Style))
        return;
    const auto style = PresetTemplates::unsignedFromVariant(value);
    if (style && *style < brimstoneStyles.size())
        writeBrimstoneStyle(record, *style);
}

void BrimstonePresetTemplate::doRandomise(FlickerParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto current = brimstoneStyleOf(record);
    if (!current)
        writeBrimstoneStyle(record, std::size_t(draws.uniformInt(0, 2)));
    else
        writeBrimstoneStyle(record, (*current + std::size_t(draws.uniformInt(1, 2))) % 3);
}

QIcon BrimstonePresetTemplate::doGetIcon(const FlickerParams& record, const QSize& size) const
{
    return QIcon(FlickerPreset::icon(record, size.width(), size.height()));
}
