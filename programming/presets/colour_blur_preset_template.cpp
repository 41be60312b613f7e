#include "programming/presets/colour_blur_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::uint32_t colourBlurMinimumCount = 2;
constexpr std::uint32_t colourBlurMaximumCount = 10;

enum ColourBlurStyle : std::uint32_t { BlurHalo = 0, BlurBox = 1, BlurVignette = 2, BlurRay = 3 };

void writeColourBlurStyle(ContourParameters& contour, std::uint32_t style)
{
    contour.setAngle(0);
    contour.setSecondValue(0);
    switch (style) {
    case BlurVignette:
        // The vignette's strength in place of the angle; repeat count and style stay.
        contour.type = 7;
        contour.setAngle(40960);
        return;
    case BlurBox:
        contour.type = 3;
        break;
    case BlurRay:
        contour.type = 2;
        break;
    default:
        contour.type = 1;
        break;
    }
    contour.setRepeatCount(65536);
    contour.setRepeatStyle(0);
}

std::uint32_t colourBlurStyleOf(const ContourParameters& contour)
{
    switch (contour.type) {
    case 2:
        return BlurRay;
    case 3:
        return BlurBox;
    case 7:
        return BlurVignette;
    default:
        return BlurHalo;
    }
}

// Evenly spaced points from the colours: k x 65535 div (c - 1); a single colour sits at 0.
void rebuildColourBlurGradient(ColourGradient& gradient, const std::vector<RGBData>& colours)
{
    gradient.clear();
    const std::size_t c = colours.size();
    if (c == 1) {
        gradient.addPoint(0, colours.front());
        return;
    }
    for (std::size_t k = 0; k < c; ++k)
        gradient.addPoint(std::uint16_t(k * 65535 / (c - 1)), colours[k]);
}

} // namespace

ColourBlurPresetTemplate::ColourBlurPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList ColourBlurPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Geometric"),
            QCoreApplication::translate("PresetTemplates", "Static"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& ColourBlurPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::ColourCount),
                                                 colourBlurMinimumCount, colourBlurMaximumCount,
                                                 false},
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Style),
                                          {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Halo")},
                                           {1, QT_TRANSLATE_NOOP("PresetTemplates", "Box")},
                                           {2, QT_TRANSLATE_NOOP("PresetTemplates", "Vignette")},
                                           {3, QT_TRANSLATE_NOOP("PresetTemplates", "Ray")}}},
    };
    return properties;
}

void ColourBlurPresetTemplate::doSyncState(const Gradient2DParams& record)
{
    const ColourGradient::Points& points = record.gradient.getPoints();
    m_count = std::uint32_t(points.size());
    m_colours.clear();
    for (const auto& point : points)
        m_colours.push_back(point.second.colour);
}

void ColourBlurPresetTemplate::doWriteDefaults(Gradient2DParams& record)
{
    record.gradient.clear();
    record.gradient.addPoint(0, RGBData::fromRgb(0, 255, 255));
    record.gradient.addPoint(32767, RGBData::fromRgb(0, 0, 255));
    record.gradient.addPoint(65535, RGBData::fromRgb(200, 200, 255));
    writeColourBlurStyle(record.contour, BlurHalo);
}

QVariant ColourBlurPresetTemplate::doGetValue(const Gradient2DParams& record, PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::ColourCount))
        return uint(m_count);
    if (key.is(PropertyKind::Colour))
        return key.index < m_count && key.index < m_colours.size()
                   ? PresetTemplates::colourVariant(m_colours[key.index])
                   : QVariant();
    if (key == PropertyKey(PropertyKind::Style))
        return uint(colourBlurStyleOf(record.contour));
    return QVariant();
}

void ColourBlurPresetTemplate::doSetValue(Gradient2DParams& record, PropertyKey key,
                                          const QVariant& value)
{
    if (key == PropertyKey(PropertyKind::ColourCount)) {
        if (const auto count = PresetTemplates::unsignedFromVariant(value)) {
            m_count =
                PresetTemplates::limitedTo(*count, colourBlurMinimumCount, colourBlurMaximumCount);
            m_colours.resize(m_count, RGBData::fromRgb(0, 0, 0));
            rebuildColourBlurGradient(record.gradient, m_colours);
        }
    } else if (key.is(PropertyKind::Colour)) {
        const auto colour = PresetTemplates::colourFromVariant(value);
        if (colour && key.index < m_count && key.index < m_colours.size()) {
            m_colours[key.index] = *colour;
            rebuildColourBlurGradient(record.gradient, m_colours);
        }
    } else if (key == PropertyKey(PropertyKind::Style)) {
        if (const auto style = PresetTemplates::unsignedFromVariant(value))
            writeColourBlurStyle(record.contour, *style);
    }
}

void ColourBlurPresetTemplate::doRandomise(Gradient2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    m_count = std::uint32_t(draws.uniformInt(2, 10));
    m_colours.resize(m_count, RGBData::fromRgb(0, 0, 0));
    float hue = draws.uniformFloat();
    for (RGBData& colour : m_colours) {
        hue = hue + draws.uniformFloat() * 0.6666666f + 0.16666667f;
        colour = PresetTemplates::hsvColour(hue, 1.0f, 1.0f);
    }
    writeColourBlurStyle(record.contour, std::uint32_t(draws.uniformInt(0, 3)));
    rebuildColourBlurGradient(record.gradient, m_colours);
}

QIcon ColourBlurPresetTemplate::doGetIcon(const Gradient2DParams& record, const QSize& size) const
{
    return QIcon(Gradient2dPreset::icon(record, size.width(), size.height()));
}
