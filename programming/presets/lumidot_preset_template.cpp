#include "programming/presets/lumidot_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"
#include "programming/presets/tiles_preset.h"

#include <array>
#include <cmath>
#include <limits>

#include <QCoreApplication>

#include <algorithm>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

LumidotPresetTemplate::LumidotPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList LumidotPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Geometric"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

namespace {

// The first and last position of each of the three hard colour bands.
constexpr std::array<std::array<std::uint16_t, 2>, 3> lumidotBands = {{
    {0, 21845},
    {21846, 43690},
    {43691, 65535},
}};

void setLumidotBand(TilesParams& record, std::size_t band, const RGBData& colour)
{
    record.gradient.addPoint(lumidotBands[band][0], colour);
    record.gradient.addPoint(lumidotBands[band][1], colour);
}

// trunc(periodOrCount / steps x fraction); no fade without steps.
void writeLumidotFade(TilesParams& record, double fraction)
{
    if (record.stepsPerPeriod == 0) {
        record.fadeTime = 0;
        return;
    }
    const double fade =
        std::trunc(double(record.period.periodOrCount) / double(record.stepsPerPeriod) *
                   PresetTemplates::limitedTo(fraction, 0.0, 1.0));
    record.fadeTime =
        std::int32_t(std::min(fade, double(std::numeric_limits<std::int32_t>::max())));
}

} // namespace

const PresetTemplates::PropertyDescriptors& LumidotPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), 10000, 300000},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::FadeFraction), 0, 1, 0.1, 2},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Width), 1, 100, false},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Height), 1, 100, false},
    };
    return properties;
}

void LumidotPresetTemplate::doSyncState(const TilesParams& record)
{
    m_fadeFraction = PresetTemplates::fadeFractionOf(record.fadeTime, record.period.periodOrCount,
                                                     record.stepsPerPeriod);
}

void LumidotPresetTemplate::doWriteDefaults(TilesParams& record)
{
    record.gradient.clear();
    setLumidotBand(record, 0, RGBData::fromRgb(255, 0, 0));
    setLumidotBand(record, 1, RGBData::fromRgb(0, 0, 255));
    setLumidotBand(record, 2, RGBData::fromRgb(255, 125, 0));
    record.period.periodMode = true;
    record.period.periodOrCount = 60000;
    record.fadeTime = 7500;
    record.stepsPerPeriod = 4;
    record.value1 = 6;
    record.tileWidth = 3;
    record.tileHeight = 4;
    record.value2 = 1;
    record.value3 = 34625;
}

QVariant LumidotPresetTemplate::doGetValue(const TilesParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return key.index < lumidotBands.size()
                   ? PresetTemplates::colourVariant(
                         record.gradient.colourAt(lumidotBands[key.index][0], false, nullptr))
                   : QVariant();
    if (key == PropertyKey(PropertyKind::ColourCount))
        return uint(lumidotBands.size());
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::FadeFraction))
        return m_fadeFraction;
    if (key == PropertyKey(PropertyKind::Width))
        return uint(record.tileWidth);
    if (key == PropertyKey(PropertyKind::Height))
        return uint(record.tileHeight);
    return QVariant();
}

void LumidotPresetTemplate::doSetValue(TilesParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (key.index >= lumidotBands.size())
            return;
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            setLumidotBand(record, key.index, *colour);
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto ms = PresetTemplates::millisecondsFromVariant(value)) {
            record.period.periodOrCount =
                std::uint32_t(PresetTemplates::limitedTo<std::int64_t>(*ms, 10000, 300000));
            writeLumidotFade(record, m_fadeFraction);
        }
    } else if (key == PropertyKey(PropertyKind::FadeFraction)) {
        if (const auto fraction = PresetTemplates::doubleFromVariant(value)) {
            m_fadeFraction = PresetTemplates::limitedTo(*fraction, 0.0, 1.0);
            writeLumidotFade(record, m_fadeFraction);
        }
    } else if (key == PropertyKey(PropertyKind::Width)) {
        if (const auto width = PresetTemplates::unsignedFromVariant(value))
            record.tileWidth =
                std::uint8_t(PresetTemplates::limitedTo<std::uint32_t>(*width, 1, 100));
    } else if (key == PropertyKey(PropertyKind::Height)) {
        if (const auto height = PresetTemplates::unsignedFromVariant(value))
            record.tileHeight =
                std::uint8_t(PresetTemplates::limitedTo<std::uint32_t>(*height, 1, 100));
    }
}

void LumidotPresetTemplate::doRandomise(TilesParams& record)
{
    PresetTemplates::RandomDraws draws;
    for (std::size_t band = 0; band < lumidotBands.size(); ++band)
        setLumidotBand(record, band, PresetTemplates::hsvColour(draws.uniformFloat(), 1.0f, 1.0f));
    record.period.periodOrCount = 1000u * std::uint32_t(draws.uniformInt(10, 120));
    writeLumidotFade(record, m_fadeFraction);
    m_fadeFraction = 0.25 * draws.uniformInt(0, 4);
    writeLumidotFade(record, m_fadeFraction);
    record.tileWidth = std::uint8_t(draws.uniformInt(1, 10));
    record.tileHeight = std::uint8_t(draws.uniformInt(1, 10));
}

QIcon LumidotPresetTemplate::doGetIcon(const TilesParams& record, const QSize& size) const
{
    return QIcon(TilesPreset::icon(record, size.width(), size.height()));
}
