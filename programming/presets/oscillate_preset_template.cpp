#include "programming/presets/oscillate_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_on_colour_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <array>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t oscillateMinimumLoop = 500;
constexpr std::int64_t oscillateMaximumLoop = 3600000;
// Smooth, Snap, Bounce and Ramp store the shapes Sine, Square, Triangle and Ramp Up.
constexpr std::array<std::uint16_t, 4> oscillateShapes = {1, 3, 4, 5};

} // namespace

OscillatePresetTemplate::OscillatePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList OscillatePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Uniform")};
}

const PresetTemplates::PropertyDescriptors& OscillatePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), oscillateMinimumLoop,
                                      oscillateMaximumLoop},
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Style),
                                          {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Smooth")},
                                           {1, QT_TRANSLATE_NOOP("PresetTemplates", "Snap")},
                                           {2, QT_TRANSLATE_NOOP("PresetTemplates", "Bounce")},
                                           {3, QT_TRANSLATE_NOOP("PresetTemplates", "Ramp")}}},
    };
    return properties;
}

// The record's colour0 is the background, colour1 the top colour; value1 and repeatCount are
// buddy and repeat, value2 the spread, direction the backwards switch, flag the inverted pulse,
// density the pulse width and value3 the phase shift.
void OscillatePresetTemplate::doWriteDefaults(WaveParams& record)
{
    record.colour1 = RGBData::fromRgb(255, 0, 0);
    record.colour0 = RGBData::fromRgb(255, 255, 0);
    record.period.periodOrCount = 4000;
    record.value1 = 1;
    record.repeatCount = 1;
    record.period.periodMode = true;
    record.value2 = 0;
    record.shape = 1;
    record.direction = 0;
    record.flag = 0;
    record.density = 100;
    record.value3 = 0;
}

QVariant OscillatePresetTemplate::doGetValue(const WaveParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(key.index == 0 ? record.colour0 : record.colour1);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::Style)) {
        for (std::size_t style = 0; style < oscillateShapes.size(); ++style) {
            if (oscillateShapes[style] == record.shape)
                return uint(style);
        }
        return QVariant();
    }
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void OscillatePresetTemplate::doSetValue(WaveParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            (key.index == 0 ? record.colour0 : record.colour1) = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = std::uint32_t(
                PresetTemplates::limitedTo(*time, oscillateMinimumLoop, oscillateMaximumLoop));
    } else if (key == PropertyKey(PropertyKind::Style)) {
        const auto style = PresetTemplates::unsignedFromVariant(value);
        if (style && *style < oscillateShapes.size())
            record.shape = oscillateShapes[*style];
    }
}

void OscillatePresetTemplate::doRandomise(WaveParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.colour0 = pair.first;
    record.colour1 = pair.second;
    record.period.periodOrCount = std::uint32_t(draws.uniformInt(1, 10)) * 1000u;
    const int style = draws.uniformInt(0, 4);
    if (style < int(oscillateShapes.size()))
        record.shape = oscillateShapes[std::size_t(style)];
}

QIcon OscillatePresetTemplate::doGetIcon(const WaveParams& record, const QSize& size) const
{
    return QIcon(ColourOnColourPreset::icon(record, size.width(), size.height()));
}
