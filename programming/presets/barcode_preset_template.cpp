#include "programming/presets/barcode_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/preset_meta_types.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

// The period of speed s is trunc(barcodeSpeedBase - 100000 s).
constexpr double barcodeSpeedBase = 120000;
// The two entries that carry the colour; the three before them stay black.
constexpr std::size_t barcodeFirstEntry = 3;
constexpr std::size_t barcodeSecondEntry = 4;

// Ten columns of one row for vertical bars, one column of ten rows otherwise.
void setBarcodeBars(GradientMeshParams& record, bool vertical)
{
    record.meshWidth = vertical ? 10 : 1;
    record.meshHeight = vertical ? 1 : 10;
}

void setBarcodeColour(GradientMeshParams& record, const RGBData& colour)
{
    if (barcodeSecondEntry >= record.colours.size())
        return;
    record.colours[barcodeFirstEntry] = colour;
    record.colours[barcodeSecondEntry] = colour;
}

} // namespace

BarcodePresetTemplate::BarcodePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList BarcodePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Linear")};
}

const PresetTemplates::PropertyDescriptors& BarcodePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Speed), 0.02, 1, 0.1, 2},
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Orientation),
                                          {{1, QT_TRANSLATE_NOOP("PresetTemplates", "Horizontal")},
                                           {2, QT_TRANSLATE_NOOP("PresetTemplates", "Vertical")}}},
    };
    return properties;
}

void BarcodePresetTemplate::doWriteDefaults(GradientMeshParams& record)
{
    record.period.periodMode = true;
    record.period.periodOrCount = 60000;
    setBarcodeBars(record, true);
    record.flag1 = 1;
    record.value1 = 32;
    record.word1 = 65536;
    record.word2 = 65536;
    record.flag2 = 1;
    record.value2 = 16;
    record.value3 = 1;
    const RGBData black = RGBData::fromRgb(0, 0, 0);
    const RGBData white = RGBData::fromRgb(255, 255, 255);
    record.colours = {black, black, black, white, white};
}

QVariant BarcodePresetTemplate::doGetValue(const GradientMeshParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return barcodeFirstEntry < record.colours.size()
                   ? PresetTemplates::colourVariant(record.colours[barcodeFirstEntry])
                   : QVariant();
    if (key == PropertyKey(PropertyKind::Speed))
        return PresetTemplates::speedForPeriod(record.period.periodOrCount, barcodeSpeedBase);
    if (key == PropertyKey(PropertyKind::Orientation))
        return record.meshWidth < 2 ? 1 : 2;
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 1;
    return QVariant();
}

void BarcodePresetTemplate::doSetValue(GradientMeshParams& record, PropertyKey key,
                                       const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            setBarcodeColour(record, *colour);
    } else if (key == PropertyKey(PropertyKind::Speed)) {
        if (const auto speed = PresetTemplates::doubleFromVariant(value))
            record.period.periodOrCount = PresetTemplates::periodForSpeed(*speed, barcodeSpeedBase);
    } else if (key == PropertyKey(PropertyKind::Orientation)) {
        // Any value that is not an orientation counts as 0 once converted.
        std::uint32_t orientation = 0;
        if (value.userType() == qMetaTypeId<Qt::Orientation>())
            orientation = std::uint32_t(value.value<Qt::Orientation>());
        else
            orientation = PresetTemplates::unsignedFromVariant(value).value_or(0);
        setBarcodeBars(record, orientation == Qt::Vertical);
    }
}

void BarcodePresetTemplate::doRandomise(GradientMeshParams& record)
{
    PresetTemplates::RandomDraws draws;
    const std::vector<RGBData> palette = draws.palette(1);
    if (!palette.empty())
        setBarcodeColour(record, palette.front());
    record.period.periodOrCount =
        PresetTemplates::periodForSpeed(double(draws.uniformInt(1, 20)) / 20.0, barcodeSpeedBase);
    setBarcodeBars(record, draws.uniformInt(0, 1) == 1);
}

QIcon BarcodePresetTemplate::doGetIcon(const GradientMeshParams& record, const QSize& size) const
{
    return QIcon(GradientMeshPreset::iconPixmap(record, size.width(), size.height()));
}
