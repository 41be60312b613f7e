#include "programming/presets/white_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"
#include "programming/presets/tunable_white.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::uint8_t whiteIntensityBits = RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit;

} // namespace

WhitePresetTemplate::WhitePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList WhitePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Static"),
            QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Uniform")};
}

const PresetTemplates::PropertyDescriptors& WhitePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::IntensityProperty{PropertyKey(PropertyKind::Intensity)},
        PresetTemplates::ColourTemperatureProperty{PropertyKey(PropertyKind::Temperature)},
    };
    return properties;
}

// shape is the intensity effect, value1 and value2 its level and depth, value3 the spread
// mode, flag the backwards switch, value4 and value5 buddy and repeat.
void WhitePresetTemplate::doWriteDefaults(ColourParams& record)
{
    record.colour = RGBData::fromRgb(255, 255, 255);
    record.period.periodMode = true;
    record.period.periodOrCount = 1000;
    record.shape = 0;
    record.value1 = 128;
    record.value2 = 128;
    record.value3 = 0;
    record.flag = 0;
    record.value4 = 1;
    record.value5 = 1;
}

QVariant WhitePresetTemplate::doGetValue(const ColourParams& record, PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::Intensity))
        return int(record.colour.red);
    if (key == PropertyKey(PropertyKind::Temperature))
        return int(record.colour.temperature);
    return QVariant();
}

void WhitePresetTemplate::doSetValue(ColourParams& record, PropertyKey key, const QVariant& value)
{
    if (key == PropertyKey(PropertyKind::Intensity)) {
        if (const auto intensity = PresetTemplates::unsignedFromVariant(value)) {
            const auto level = std::uint8_t(*intensity & 0xFF);
            record.colour.red = level;
            record.colour.green = level;
            record.colour.blue = level;
            record.colour.mask |= whiteIntensityBits;
        }
    } else if (key == PropertyKey(PropertyKind::Temperature)) {
        if (const auto temperature = PresetTemplates::unsignedFromVariant(value)) {
            record.colour.temperature = std::uint8_t(std::min<std::uint32_t>(*temperature, 255));
            record.colour.mask |= RGBData::TemperatureBit;
        }
    }
}

void WhitePresetTemplate::doRandomise(ColourParams& record)
{
    PresetTemplates::RandomDraws draws;
    record.colour.red = std::uint8_t(draws.uniformInt(0, 255));
    record.colour.green = std::uint8_t(draws.uniformInt(0, 255));
    record.colour.blue = std::uint8_t(draws.uniformInt(0, 255));
    record.colour.mask |= whiteIntensityBits;
    record.colour.temperature = std::uint8_t(draws.uniformInt(0, 255));
    record.colour.mask |= RGBData::TemperatureBit;
}

QIcon WhitePresetTemplate::doGetIcon(const ColourParams& record, const QSize& size) const
{
    return QIcon(PresetTemplates::tunableWhiteSwatch(record.colour, size.width(), size.height()));
}
