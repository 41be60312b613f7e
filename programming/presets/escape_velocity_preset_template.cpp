#include "programming/presets/escape_velocity_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/particle_configuration.h"
#include "programming/presets/particle_icons.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

EscapeVelocityPresetTemplate::EscapeVelocityPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList EscapeVelocityPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Nature"),
            QCoreApplication::translate("PresetTemplates", "Space")};
}

namespace {

// Speed 1 is a period of 1000 ms; every speed below 0.02 the slowest, 20600 ms.
constexpr double escapeVelocitySpeedBase = 21000;
constexpr double escapeVelocitySpeedSpan = 20000;
constexpr std::uint16_t escapeVelocitySlowestPeriod = 20600;

void setEscapeVelocitySpeed(StarfieldParams& record, double speed)
{
    if (!(speed >= 0.02)) {
        record.time = escapeVelocitySlowestPeriod;
        return;
    }
    record.time = std::uint16_t(
        std::trunc(escapeVelocitySpeedBase - escapeVelocitySpeedSpan * std::min(speed, 1.0)));
}

} // namespace

const PresetTemplates::PropertyDescriptors& EscapeVelocityPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Speed), 0.02, 1, 0.1, 2},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Count), 1, 1000, false},
    };
    return properties;
}

void EscapeVelocityPresetTemplate::doWriteDefaults(StarfieldParams& record)
{
    record.background = RGBData::fromRgb(0, 0, 0);
    record.star = RGBData::fromRgb(255, 235, 185);
    record.time = 3000;
    record.starCount = 200;
    record.value1 = 55068;
    record.transparentBackground = 0;
    record.starLevel = 1.0f;
}

QVariant EscapeVelocityPresetTemplate::doGetValue(const StarfieldParams& record,
                                                  PropertyKey key) const
{
    // One star colour, whatever the index.
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(record.star);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return uint(1);
    if (key == PropertyKey(PropertyKind::Speed))
        return (escapeVelocitySpeedBase - double(record.time)) / escapeVelocitySpeedSpan;
    if (key == PropertyKey(PropertyKind::Count))
        return uint(record.starCount);
    return QVariant();
}

void EscapeVelocityPresetTemplate::doSetValue(StarfieldParams& record, PropertyKey key,
                                              const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            record.star = *colour;
    } else if (key == PropertyKey(PropertyKind::Speed)) {
        if (const auto speed = PresetTemplates::doubleFromVariant(value))
            setEscapeVelocitySpeed(record, *speed);
    } else if (key == PropertyKey(PropertyKind::Count)) {
        if (const auto count = PresetTemplates::unsignedFromVariant(value))
            record.starCount =
                std::uint16_t(PresetTemplates::limitedTo<std::uint32_t>(*count, 1, 1000));
    }
}

void EscapeVelocityPresetTemplate::doRandomise(StarfieldParams& record)
{
    PresetTemplates::RandomDraws draws;
    const float hue = draws.uniformFloat();
    const float saturation = draws.uniformFloat();
    record.star = PresetTemplates::hsvColour(hue, saturation, 1.0f);
    setEscapeVelocitySpeed(record, 0.05 * draws.uniformInt(1, 20));
    record.starCount = std::uint16_t(draws.uniformInt(1, 1000));
}

QIcon EscapeVelocityPresetTemplate::doGetIcon(const StarfieldParams& record,
                                              const QSize& size) const
{
    ParticleSystem system;
    PresetTemplates::makeStarfieldParticleSystem(
        size, record, PresetTemplates::starfieldIconSpeed(record.time), system);
    return QIcon(PresetTemplates::ParticleIcons::pixmap(system, size));
}
