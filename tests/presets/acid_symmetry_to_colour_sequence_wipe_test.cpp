// The built-in templates from "Acid Symmetry" to "Colour Sequence Wipe": identities, defaults,
// reads after writes and their limits, stored record fields, random choices through a fixed
// random source, and icons. Expected values are worked out by hand from the templates' tables.
#include "preset_project_fixture.h"
#include "preset_test_support.h"

#include "support/stream_bytes.h"

#include "programming/presets/acid_symmetry_preset_template.h"
#include "programming/presets/amorphous_preset_template.h"
#include "programming/presets/aurora_preset_template.h"
#include "programming/presets/barcode_preset_template.h"
#include "programming/presets/brimstone_preset_template.h"
#include "programming/presets/chase_preset_template.h"
#include "programming/presets/cold_water_preset_template.h"
#include "programming/presets/colour_blur_preset_template.h"
#include "programming/presets/colour_sample_preset_template.h"
#include "programming/presets/colour_sequence_chase_preset_template.h"
#include "programming/presets/colour_sequence_halo_preset_template.h"
#include "programming/presets/colour_sequence_preset_template.h"
#include "programming/presets/colour_sequence_wipe_preset_template.h"

#include "model/programming/preset_parameter_value.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace AcidSymmetryToWipe {
namespace {

using PresetTemplates::AbstractPresetTemplate;
using PresetTemplates::Library;
using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;
using std::chrono::milliseconds;

using Make = std::unique_ptr<AbstractPresetTemplate> (*)(const Library&);

template <class T> std::unique_ptr<AbstractPresetTemplate> make(const Library& library)
{
    return std::make_unique<T>(library);
}

QVariant rgb(int r, int g, int b)
{
    return QVariant::fromValue(RGBData::fromRgb(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)));
}

QByteArray valueBytes(const PresetParameterValue& value)
{
    return StreamBytes::writeBytes([&](OutStream& out) { value.write(out); });
}

// Same QVariant type and the same value (doubles to 1e-9, floats as floats).
void expectVariant(const QVariant& actual, const QVariant& expected, const std::string& where)
{
    ASSERT_EQ(actual.isValid(), expected.isValid()) << where;
    if (!expected.isValid())
        return;
    EXPECT_EQ(QMetaType::typeName(actual.userType()), QMetaType::typeName(expected.userType()))
        << where;
    if (expected.userType() == qMetaTypeId<RGBData>())
        EXPECT_EQ(actual.value<RGBData>(), expected.value<RGBData>()) << where;
    else if (expected.userType() == QMetaType::Double || expected.userType() == QMetaType::Float)
        EXPECT_NEAR(actual.toDouble(), expected.toDouble(), 1e-9) << where;
    else
        EXPECT_EQ(actual, expected) << where;
}

struct Identity
{
    Make make;
    QString (*name)();
    QStringList (*tags)();
    const char* className;
    const char* displayName;
    TimelineElType type;
    const char* uuid;
    QStringList categories;
    // The descriptor table: kind and alternative number, in order.
    std::vector<std::pair<PropertyKind, std::size_t>> rows;
};

template <class T>
Identity identity(const char* className, const char* displayName, TimelineElType type,
                  const char* uuid, QStringList categories,
                  std::vector<std::pair<PropertyKind, std::size_t>> rows)
{
    return {make<T>, T::getName, T::getTags, className,      displayName,
            type,    uuid,       categories, std::move(rows)};
}

constexpr std::size_t colourRow = 1, discreteRow = 3, floatRow = 4, percentRow = 6, timeRow = 7,
                      unsignedRow = 8;

const std::vector<Identity>& identities()
{
    static const std::vector<Identity> table = {
        identity<AcidSymmetryPresetTemplate>(
            "AcidSymmetryPresetTemplate", "Acid Symmetry", Chase2DPresetType,
            "{15458E19-3BDC-4973-86D9-C1AD488CAC65}",
            {"Abstract", "Linear", "Rotatable", "Tunable White", "Vertical"},
            {{PropertyKind::Colour, colourRow},
             {PropertyKind::FadeFraction, percentRow},
             {PropertyKind::Angle, unsignedRow},
             {PropertyKind::Direction, discreteRow}}),
        identity<AmorphousPresetTemplate>(
            "AmorphousPresetTemplate", "Amorphous", PerlinNoisePresetType,
            "{24DCA1FD-5F4B-4FD3-BABC-585B546752BD}", {"Abstract", "Organic"},
            {{PropertyKind::Colour, colourRow},
             {PropertyKind::Speed, percentRow},
             {PropertyKind::Scale, floatRow}}),
        identity<AuroraPresetTemplate>(
            "AuroraPresetTemplate", "Aurora", GradientMeshPresetType,
            "{E0EF1E77-80AA-4BBC-BCC8-9F5203B540B8}", {"Nature", "Space", "Vertical"},
            {{PropertyKind::Colour, colourRow}, {PropertyKind::LoopTime, timeRow}}),
        identity<BarcodePresetTemplate>("BarcodePresetTemplate", "Barcode", GradientMeshPresetType,
                                        "{8A8BDF62-5AD0-42A5-8494-3E839BB442DF}",
                                        {"Abstract", "Linear"},
                                        {{PropertyKind::Colour, colourRow},
                                         {PropertyKind::Speed, percentRow},
                                         {PropertyKind::Orientation, discreteRow}}),
        identity<BrimstonePresetTemplate>("BrimstonePresetTemplate", "Brimstone", FlickerPresetType,
                                          "{2D4FFCAB-E1DE-46F2-BB8D-5EA1B188D088}",
                                          {"Fire", "Nature", "Noisy", "Organic"},
                                          {{PropertyKind::Style, discreteRow}}),
        identity<ChasePresetTemplate>("ChasePresetTemplate", "Chase", WavePresetType,
                                      "{43904DD5-7170-47A6-8DAF-DF0E7C506A5A}",
                                      {"Basic", "Tunable White", "Wave"},
                                      {{PropertyKind::Colour, colourRow},
                                       {PropertyKind::LoopTime, timeRow},
                                       {PropertyKind::Density, percentRow},
                                       {PropertyKind::Direction, discreteRow}}),
        identity<ColdWaterPresetTemplate>(
            "ColdWaterPresetTemplate", "Cold Water", PerlinNoisePresetType,
            "{1D84CC2D-9025-4F49-ACE6-AFFDBCD1727E}", {"Nature", "Organic", "Water"},
            {{PropertyKind::LoopTime, timeRow}}),
        identity<ColourBlurPresetTemplate>(
            "ColourBlurPresetTemplate", "Colour Blur", Gradient2DPresetType,
            "{8047642C-2F05-4463-81F9-FD6957926784}", {"Geometric", "Static", "Tunable White"},
            {{PropertyKind::ColourCount, unsignedRow},
             {PropertyKind::Colour, colourRow},
             {PropertyKind::Style, discreteRow}}),
        identity<ColourSamplePresetTemplate>(
            "ColourSamplePresetTemplate", "Colour Sample", RandomPresetType,
            "{989649F6-565B-4D2F-8E0A-C6821AF36A79}", {"Basic", "Tunable White", "Uniform"},
            {{PropertyKind::Colour, colourRow},
             {PropertyKind::Count, unsignedRow},
             {PropertyKind::StepTime, timeRow},
             {PropertyKind::FadeFraction, percentRow}}),
        identity<ColourSequenceChasePresetTemplate>(
            "ColourSequenceChasePresetTemplate", "Colour Sequence Chase", ChasePresetType,
            "{067FB6E4-4C65-486B-A680-11F61E1670C1}", {"Basic", "Tunable White"},
            {{PropertyKind::Colour, colourRow},
             {PropertyKind::ColourCount, unsignedRow},
             {PropertyKind::StepTime, timeRow},
             {PropertyKind::FadeFraction, percentRow},
             {PropertyKind::Direction, discreteRow}}),
        identity<ColourSequenceHaloPresetTemplate>(
            "ColourSequenceHaloPresetTemplate", "Colour Sequence Halo", Chase2DPresetType,
            "{93F0C0C3-82A7-4CC7-BD4D-B1F65EDBFCAA}", {"Basic", "Tunable White", "Halo"},
            {{PropertyKind::Colour, colourRow},
             {PropertyKind::ColourCount, unsignedRow},
             {PropertyKind::LoopTime, timeRow},
             {PropertyKind::FadeFraction, percentRow},
             {PropertyKind::Direction, discreteRow}}),
        identity<ColourSequencePresetTemplate>(
            "ColourSequencePresetTemplate", "Colour Sequence", ChasePresetType,
            "{57B7E3DD-C696-4EAD-971C-F01BBFFADA26}", {"Basic", "Tunable White", "Uniform"},
            {{PropertyKind::Colour, colourRow},
             {PropertyKind::ColourCount, unsignedRow},
             {PropertyKind::StepTime, timeRow},
             {PropertyKind::FadeFraction, percentRow}}),
        identity<ColourSequenceWipePresetTemplate>("ColourSequenceWipePresetTemplate",
                                                   "Colour Sequence Wipe", Chase2DPresetType,
                                                   "{ED5EBD15-5250-4612-BAC4-F475AFF286CD}",
                                                   {"Basic", "Rotatable", "Tunable White", "Wipe"},
                                                   {{PropertyKind::Colour, colourRow},
                                                    {PropertyKind::ColourCount, unsignedRow},
                                                    {PropertyKind::LoopTime, timeRow},
                                                    {PropertyKind::FadeFraction, percentRow},
                                                    {PropertyKind::Angle, unsignedRow}}),
    };
    return table;
}

class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (std::size_t row = 0; row < identities().size(); ++row)
            ids.emplace(PresetTemplates::builtInTemplateUuid(int(row)),
                        PresetTemplates::PresetTemplateId(100 + row));
        for (const Identity& entry : identities())
            library.addPresetTemplate(
                PresetTest::makeEntry<PresetTest::WaveTemplate>(QUuid(entry.uuid)));
        library.assignPresetTemplateIds(ids);
    }

    // A fresh instance and a value initialised by it.
    std::unique_ptr<AbstractPresetTemplate> initialised(Make makeTemplate,
                                                        PresetParameterValue& value)
    {
        auto instance = makeTemplate(library);
        instance->initialiseValue(value);
        return instance;
    }

    PresetTest::TestLibrary library;
    PresetTemplateState::TemplateIds ids;
};

TEST_F(CatalogueTest, IdentitiesFollowTheTable)
{
    for (std::size_t row = 0; row < identities().size(); ++row) {
        const Identity& entry = identities()[row];
        SCOPED_TRACE(entry.className);
        const auto instance = entry.make(library);
        EXPECT_EQ(instance->getId(), QUuid(entry.uuid));
        EXPECT_EQ(PresetTemplates::builtInTemplateRow(entry.className), int(row));
        EXPECT_EQ(entry.name(), entry.displayName);
        EXPECT_EQ(entry.tags(), entry.categories);
        const auto& properties = instance->getProperties();
        ASSERT_EQ(properties.size(), entry.rows.size());
        for (std::size_t i = 0; i < properties.size(); ++i) {
            EXPECT_EQ(PresetTemplates::descriptorKey(properties[i]),
                      PropertyKey(entry.rows[i].first))
                << i;
            EXPECT_EQ(properties[i].index(), entry.rows[i].second) << i;
        }
        PresetParameterValue value;
        instance->initialiseValue(value);
        EXPECT_EQ(value.type(), entry.type);
        EXPECT_EQ(value.presetTemplateId(), 100 + row);
    }
}

struct ValueCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant expected;
};

TEST_F(CatalogueTest, DefaultsReadAsTheTablesSay)
{
    const ValueCase cases[] = {
        {make<AcidSymmetryPresetTemplate>,
         "acid colour 0",
         {PropertyKind::Colour, 0},
         rgb(255, 0, 174)},
        {make<AcidSymmetryPresetTemplate>,
         "acid colour 3",
         {PropertyKind::Colour, 3},
         rgb(0, 255, 217)},
        {make<AcidSymmetryPresetTemplate>, "acid colour 4", {PropertyKind::Colour, 4}, QVariant()},
        {make<AcidSymmetryPresetTemplate>, "acid fade", {PropertyKind::FadeFraction}, 0.5},
        {make<AcidSymmetryPresetTemplate>, "acid angle", {PropertyKind::Angle}, 0u},
        {make<AcidSymmetryPresetTemplate>, "acid direction", {PropertyKind::Direction}, 0u},
        {make<AcidSymmetryPresetTemplate>, "acid count", {PropertyKind::ColourCount}, 4},
        {make<AmorphousPresetTemplate>,
         "amorphous colour 0",
         {PropertyKind::Colour, 0},
         rgb(255, 0, 0)},
        {make<AmorphousPresetTemplate>,
         "amorphous colour 1",
         {PropertyKind::Colour, 1},
         rgb(0, 0, 255)},
        {make<AmorphousPresetTemplate>,
         "amorphous colour 2",
         {PropertyKind::Colour, 2},
         QVariant()},
        {make<AmorphousPresetTemplate>, "amorphous speed", {PropertyKind::Speed}, 0.5},
        {make<AmorphousPresetTemplate>, "amorphous scale", {PropertyKind::Scale}, 2.0f},
        {make<AmorphousPresetTemplate>, "amorphous count", {PropertyKind::ColourCount}, 2},
        {make<AuroraPresetTemplate>, "aurora colour 0", {PropertyKind::Colour, 0}, rgb(0, 193, 0)},
        {make<AuroraPresetTemplate>, "aurora colour 1", {PropertyKind::Colour, 1}, rgb(0, 81, 255)},
        {make<AuroraPresetTemplate>, "aurora colour 2", {PropertyKind::Colour, 2}, rgb(117, 0, 77)},
        {make<AuroraPresetTemplate>, "aurora colour 3", {PropertyKind::Colour, 3}, QVariant()},
        {make<AuroraPresetTemplate>, "aurora loop", {PropertyKind::LoopTime}, 60000u},
        {make<AuroraPresetTemplate>, "aurora count", {PropertyKind::ColourCount}, 3},
        {make<BarcodePresetTemplate>,
         "barcode colour 0",
         {PropertyKind::Colour, 0},
         rgb(255, 255, 255)},
        {make<BarcodePresetTemplate>,
         "barcode colour 9",
         {PropertyKind::Colour, 9},
         rgb(255, 255, 255)},
        {make<BarcodePresetTemplate>, "barcode speed", {PropertyKind::Speed}, 0.6},
        {make<BarcodePresetTemplate>, "barcode orientation", {PropertyKind::Orientation}, 2},
        {make<BarcodePresetTemplate>, "barcode count", {PropertyKind::ColourCount}, 1},
        {make<BrimstonePresetTemplate>, "brimstone style", {PropertyKind::Style}, 0u},
        {make<BrimstonePresetTemplate>, "brimstone colour", {PropertyKind::Colour}, QVariant()},
        {make<ChasePresetTemplate>, "chase colour 0", {PropertyKind::Colour, 0}, rgb(255, 255, 0)},
        {make<ChasePresetTemplate>, "chase colour 1", {PropertyKind::Colour, 1}, rgb(255, 0, 0)},
        {make<ChasePresetTemplate>, "chase colour 7", {PropertyKind::Colour, 7}, rgb(255, 0, 0)},
        {make<ChasePresetTemplate>, "chase loop", {PropertyKind::LoopTime}, 10000u},
        {make<ChasePresetTemplate>, "chase density", {PropertyKind::Density}, 1.0},
        {make<ChasePresetTemplate>, "chase direction", {PropertyKind::Direction}, 0u},
        {make<ChasePresetTemplate>, "chase count", {PropertyKind::ColourCount}, 2},
        {make<ColdWaterPresetTemplate>, "cold water loop", {PropertyKind::LoopTime}, 60000u},
        {make<ColdWaterPresetTemplate>, "cold water colour", {PropertyKind::Colour}, QVariant()},
        {make<ColourBlurPresetTemplate>, "blur count", {PropertyKind::ColourCount}, 3u},
        {make<ColourBlurPresetTemplate>,
         "blur colour 0",
         {PropertyKind::Colour, 0},
         rgb(0, 255, 255)},
        {make<ColourBlurPresetTemplate>,
         "blur colour 2",
         {PropertyKind::Colour, 2},
         rgb(200, 200, 255)},
        {make<ColourBlurPresetTemplate>, "blur colour 3", {PropertyKind::Colour, 3}, QVariant()},
        {make<ColourBlurPresetTemplate>, "blur style", {PropertyKind::Style}, 0u},
        {make<ColourSamplePresetTemplate>,
         "sample colour",
         {PropertyKind::Colour, 5},
         rgb(23, 131, 255)},
        {make<ColourSamplePresetTemplate>, "sample count", {PropertyKind::Count}, 20},
        {make<ColourSamplePresetTemplate>, "sample step", {PropertyKind::StepTime}, 2000.0},
        {make<ColourSamplePresetTemplate>, "sample fade", {PropertyKind::FadeFraction}, 0.0},
        {make<ColourSamplePresetTemplate>,
         "sample colour count",
         {PropertyKind::ColourCount},
         QVariant()},
        {make<ColourSequenceChasePresetTemplate>,
         "chase sequence colour 0",
         {PropertyKind::Colour, 0},
         rgb(190, 229, 255)},
        {make<ColourSequenceChasePresetTemplate>,
         "chase sequence colour 3",
         {PropertyKind::Colour, 3},
         rgb(255, 66, 97)},
        {make<ColourSequenceChasePresetTemplate>,
         "chase sequence count",
         {PropertyKind::ColourCount},
         4u},
        {make<ColourSequenceChasePresetTemplate>,
         "chase sequence step",
         {PropertyKind::StepTime},
         8000.0},
        {make<ColourSequenceChasePresetTemplate>,
         "chase sequence fade",
         {PropertyKind::FadeFraction},
         0.0},
        {make<ColourSequenceChasePresetTemplate>,
         "chase sequence direction",
         {PropertyKind::Direction},
         0},
        {make<ColourSequenceHaloPresetTemplate>,
         "halo colour 1",
         {PropertyKind::Colour, 1},
         rgb(175, 87, 255)},
        {make<ColourSequenceHaloPresetTemplate>, "halo count", {PropertyKind::ColourCount}, 4u},
        {make<ColourSequenceHaloPresetTemplate>, "halo loop", {PropertyKind::LoopTime}, 5000u},
        {make<ColourSequenceHaloPresetTemplate>, "halo fade", {PropertyKind::FadeFraction}, 1.0},
        {make<ColourSequenceHaloPresetTemplate>, "halo direction", {PropertyKind::Direction}, 1},
        {make<ColourSequencePresetTemplate>,
         "sequence colour 2",
         {PropertyKind::Colour, 2},
         rgb(103, 253, 255)},
        {make<ColourSequencePresetTemplate>, "sequence count", {PropertyKind::ColourCount}, 4u},
        {make<ColourSequencePresetTemplate>, "sequence step", {PropertyKind::StepTime}, 2000.0},
        {make<ColourSequencePresetTemplate>, "sequence fade", {PropertyKind::FadeFraction}, 0.125},
        {make<ColourSequencePresetTemplate>,
         "sequence direction",
         {PropertyKind::Direction},
         QVariant()},
        {make<ColourSequenceWipePresetTemplate>, "wipe loop", {PropertyKind::LoopTime}, 8000u},
        {make<ColourSequenceWipePresetTemplate>, "wipe fade", {PropertyKind::FadeFraction}, 0.0},
        {make<ColourSequenceWipePresetTemplate>, "wipe angle", {PropertyKind::Angle}, 360},
        {make<ColourSequenceWipePresetTemplate>, "wipe count", {PropertyKind::ColourCount}, 4u},
    };
    for (const ValueCase& c : cases) {
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
        expectVariant(instance->getValue(value, c.key), c.expected, c.what);
    }
}

struct SetCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant input;
    QVariant expected;
};

TEST_F(CatalogueTest, SetValuesReadBackWithinTheirLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SetCase cases[] = {
        {make<AcidSymmetryPresetTemplate>, "acid angle 45", {PropertyKind::Angle}, 45u, 45u},
        {make<AcidSymmetryPresetTemplate>, "acid angle 200", {PropertyKind::Angle}, 200u, 200u},
        {make<AcidSymmetryPresetTemplate>, "acid angle 359", {PropertyKind::Angle}, 359, 359u},
        {make<AcidSymmetryPresetTemplate>, "acid fade 1.7", {PropertyKind::FadeFraction}, 1.7, 1.0},
        {make<AcidSymmetryPresetTemplate>, "acid fade -1", {PropertyKind::FadeFraction}, -1.0, 0.0},
        {make<AcidSymmetryPresetTemplate>, "acid fade NaN", {PropertyKind::FadeFraction}, nan, 0.0},
        {make<AcidSymmetryPresetTemplate>, "acid out", {PropertyKind::Direction}, 1u, 1u},
        {make<AcidSymmetryPresetTemplate>, "acid 5 is out", {PropertyKind::Direction}, 5u, 1u},
        {make<AcidSymmetryPresetTemplate>,
         "acid colour 2",
         {PropertyKind::Colour, 2},
         rgb(1, 2, 3),
         rgb(1, 2, 3)},
        {make<AcidSymmetryPresetTemplate>,
         "acid colour 4",
         {PropertyKind::Colour, 4},
         rgb(1, 2, 3),
         QVariant()},
        {make<AmorphousPresetTemplate>, "amorphous speed 0.5", {PropertyKind::Speed}, 0.5, 0.5},
        {make<AmorphousPresetTemplate>, "amorphous speed 0", {PropertyKind::Speed}, 0.0, 0.02},
        {make<AmorphousPresetTemplate>, "amorphous speed 0.01", {PropertyKind::Speed}, 0.01, 0.02},
        {make<AmorphousPresetTemplate>, "amorphous speed 3", {PropertyKind::Speed}, 3.0, 1.0},
        {make<AmorphousPresetTemplate>, "amorphous speed NaN", {PropertyKind::Speed}, nan, 0.02},
        {make<AmorphousPresetTemplate>, "amorphous scale", {PropertyKind::Scale}, 3.5, 3.5f},
        {make<AmorphousPresetTemplate>,
         "amorphous colour 1",
         {PropertyKind::Colour, 1},
         rgb(1, 2, 3),
         rgb(1, 2, 3)},
        {make<AmorphousPresetTemplate>,
         "amorphous colour 2",
         {PropertyKind::Colour, 2},
         rgb(1, 2, 3),
         QVariant()},
        {make<AuroraPresetTemplate>,
         "aurora 5 s",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(5000)),
         10000u},
        {make<AuroraPresetTemplate>,
         "aurora 10 min",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(600000)),
         300000u},
        {make<AuroraPresetTemplate>,
         "aurora 45 s",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(45000)),
         45000u},
        {make<AuroraPresetTemplate>, "aurora text", {PropertyKind::LoopTime}, "soon", 10000u},
        {make<AuroraPresetTemplate>,
         "aurora colour 2",
         {PropertyKind::Colour, 2},
         rgb(4, 5, 6),
         rgb(4, 5, 6)},
        {make<AuroraPresetTemplate>,
         "aurora colour 3",
         {PropertyKind::Colour, 3},
         rgb(4, 5, 6),
         QVariant()},
        {make<BarcodePresetTemplate>, "barcode vertical", {PropertyKind::Orientation}, 2u, 2},
        {make<BarcodePresetTemplate>, "barcode horizontal", {PropertyKind::Orientation}, 1u, 1},
        {make<BarcodePresetTemplate>, "barcode 7", {PropertyKind::Orientation}, 7u, 1},
        {make<BarcodePresetTemplate>,
         "barcode Qt::Vertical",
         {PropertyKind::Orientation},
         QVariant::fromValue(Qt::Vertical),
         2},
        {make<BarcodePresetTemplate>,
         "barcode Qt::Horizontal",
         {PropertyKind::Orientation},
         QVariant::fromValue(Qt::Horizontal),
         1},
        {make<BarcodePresetTemplate>, "barcode text", {PropertyKind::Orientation}, "up", 1},
        {make<BarcodePresetTemplate>,
         "barcode colour as orientation",
         {PropertyKind::Orientation},
         rgb(0, 0, 2),
         1},
        {make<BarcodePresetTemplate>, "barcode speed 0", {PropertyKind::Speed}, 0.0, 0.02},
        {make<BarcodePresetTemplate>, "barcode speed 1", {PropertyKind::Speed}, 1.0, 1.0},
        {make<BarcodePresetTemplate>,
         "barcode colour 5",
         {PropertyKind::Colour, 5},
         rgb(7, 8, 9),
         rgb(7, 8, 9)},
        {make<BrimstonePresetTemplate>, "brimstone lava", {PropertyKind::Style}, 1u, 1u},
        {make<BrimstonePresetTemplate>, "brimstone flames", {PropertyKind::Style}, 2u, 2u},
        {make<BrimstonePresetTemplate>, "brimstone 3", {PropertyKind::Style}, 3u, 0u},
        {make<ChasePresetTemplate>,
         "chase 100 ms",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(100)),
         500u},
        {make<ChasePresetTemplate>,
         "chase two hours",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(7200000)),
         3600000u},
        {make<ChasePresetTemplate>, "chase density", {PropertyKind::Density}, 0.5, 0.5},
        {make<ChasePresetTemplate>, "chase backwards", {PropertyKind::Direction}, 3u, 1u},
        {make<ChasePresetTemplate>,
         "chase colour 0",
         {PropertyKind::Colour, 0},
         rgb(1, 1, 1),
         rgb(1, 1, 1)},
        {make<ColdWaterPresetTemplate>,
         "cold water 20 s",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(20000)),
         30000u},
        {make<ColdWaterPresetTemplate>,
         "cold water 6 min",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(360000)),
         300000u},
        {make<ColourBlurPresetTemplate>, "blur count 1", {PropertyKind::ColourCount}, 1u, 2u},
        {make<ColourBlurPresetTemplate>, "blur count 11", {PropertyKind::ColourCount}, 11u, 10u},
        {make<ColourBlurPresetTemplate>, "blur count 5", {PropertyKind::ColourCount}, 5u, 5u},
        {make<ColourBlurPresetTemplate>, "blur vignette", {PropertyKind::Style}, 2u, 2u},
        {make<ColourBlurPresetTemplate>, "blur ray", {PropertyKind::Style}, 3u, 3u},
        {make<ColourBlurPresetTemplate>, "blur box", {PropertyKind::Style}, 1u, 1u},
        {make<ColourBlurPresetTemplate>, "blur 9", {PropertyKind::Style}, 9u, 0u},
        {make<ColourBlurPresetTemplate>,
         "blur colour 1",
         {PropertyKind::Colour, 1},
         rgb(9, 9, 9),
         rgb(9, 9, 9)},
        {make<ColourSamplePresetTemplate>, "sample count 2", {PropertyKind::Count}, 2u, 3},
        {make<ColourSamplePresetTemplate>, "sample count 100", {PropertyKind::Count}, 100u, 40},
        {make<ColourSamplePresetTemplate>,
         "sample step 500",
         {PropertyKind::StepTime},
         QVariant::fromValue(milliseconds(500)),
         1000.0},
        {make<ColourSamplePresetTemplate>,
         "sample fade 0.5",
         {PropertyKind::FadeFraction},
         0.5,
         0.5},
        {make<ColourSamplePresetTemplate>, "sample fade 2", {PropertyKind::FadeFraction}, 2.0, 1.0},
        {make<ColourSequencePresetTemplate>,
         "sequence count 2",
         {PropertyKind::ColourCount},
         2u,
         3u},
        {make<ColourSequencePresetTemplate>,
         "sequence count 50",
         {PropertyKind::ColourCount},
         50u,
         10u},
        {make<ColourSequencePresetTemplate>,
         "sequence step 50",
         {PropertyKind::StepTime},
         QVariant::fromValue(milliseconds(50)),
         100.0},
        {make<ColourSequenceChasePresetTemplate>,
         "chase sequence backwards",
         {PropertyKind::Direction},
         1u,
         1},
        {make<ColourSequenceChasePresetTemplate>,
         "chase sequence colour 4",
         {PropertyKind::Colour, 4},
         rgb(1, 2, 3),
         QVariant()},
        {make<ColourSequenceHaloPresetTemplate>,
         "halo 100 ms",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(100)),
         500u},
        {make<ColourSequenceHaloPresetTemplate>, "halo in", {PropertyKind::Direction}, 0u, 0},
        {make<ColourSequenceWipePresetTemplate>, "wipe angle 90", {PropertyKind::Angle}, 90u, 90},
        {make<ColourSequenceWipePresetTemplate>,
         "wipe 100 ms",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(100)),
         1000u},
    };
    for (const SetCase& c : cases) {
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
        instance->setValue(value, c.key, c.input);
        expectVariant(instance->getValue(value, c.key), c.expected, c.what);
    }
}

template <class Record> const Record& recordOf(const PresetParameterValue& value)
{
    const Record* record = value.recordAs<Record>();
    EXPECT_NE(record, nullptr);
    static const Record none;
    return record ? *record : none;
}

struct StoredCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant input;
    std::function<void(const PresetParameterValue&)> check;
};

TEST_F(CatalogueTest, SetValuesStoreTheRecordFields)
{
    const StoredCase cases[] = {
        {make<AcidSymmetryPresetTemplate>,
         "acid angle 45",
         {PropertyKind::Angle},
         45u,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Chase2DParams>(v).contour.angle(), 45);
         }},
        {make<AcidSymmetryPresetTemplate>,
         "acid angle 200",
         {PropertyKind::Angle},
         200u,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Chase2DParams>(v).contour.angle(), 250);
         }},
        {make<AcidSymmetryPresetTemplate>,
         "acid fade 0.5",
         {PropertyKind::FadeFraction},
         0.5,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Chase2DParams>(v).fadeTime, 625);
         }},
        {make<AcidSymmetryPresetTemplate>,
         "acid fade 1.7",
         {PropertyKind::FadeFraction},
         1.7,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Chase2DParams>(v).fadeTime, 1250);
         }},
        {make<AcidSymmetryPresetTemplate>,
         "acid in",
         {PropertyKind::Direction},
         0u,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Chase2DParams>(v).reverseDirection, 1);
         }},
        {make<AcidSymmetryPresetTemplate>,
         "acid out",
         {PropertyKind::Direction},
         1u,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Chase2DParams>(v).reverseDirection, 0);
         }},
        {make<AmorphousPresetTemplate>,
         "amorphous speed 0.5",
         {PropertyKind::Speed},
         0.5,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<PerlinNoiseParams>(v).period.periodOrCount, 55000u);
         }},
        {make<AmorphousPresetTemplate>,
         "amorphous speed 0",
         {PropertyKind::Speed},
         0.0,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<PerlinNoiseParams>(v).period.periodOrCount, 103000u);
         }},
        {make<AmorphousPresetTemplate>,
         "amorphous speed 0.01",
         {PropertyKind::Speed},
         0.01,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<PerlinNoiseParams>(v).period.periodOrCount, 103000u);
         }},
        {make<AmorphousPresetTemplate>,
         "amorphous speed 3",
         {PropertyKind::Speed},
         3.0,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<PerlinNoiseParams>(v).period.periodOrCount, 5000u);
         }},
        {make<AmorphousPresetTemplate>,
         "amorphous scale",
         {PropertyKind::Scale},
         12.0,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<PerlinNoiseParams>(v).xScale, 12.0f);
             EXPECT_EQ(recordOf<PerlinNoiseParams>(v).yScale, 12.0f);
         }},
        {make<AmorphousPresetTemplate>,
         "amorphous huge scale",
         {PropertyKind::Scale},
         1e300,
         [](const PresetParameterValue& v) {
             EXPECT_TRUE(std::isfinite(recordOf<PerlinNoiseParams>(v).xScale));
         }},
        {make<AuroraPresetTemplate>,
         "aurora colour 1",
         {PropertyKind::Colour, 1},
         rgb(1, 2, 3),
         [](const PresetParameterValue& v) {
             const auto& colours = recordOf<GradientMeshParams>(v).colours;
             ASSERT_EQ(colours.size(), 7u);
             EXPECT_EQ(colours[3], RGBData::fromRgb(1, 2, 3));
             for (std::size_t i : {0, 2, 4, 6})
                 EXPECT_EQ(colours[i], RGBData::fromRgb(0, 0, 0)) << i;
         }},
        {make<AuroraPresetTemplate>,
         "aurora colour 3",
         {PropertyKind::Colour, 3},
         rgb(1, 2, 3),
         [](const PresetParameterValue& v) {
             for (const RGBData& colour : recordOf<GradientMeshParams>(v).colours)
                 EXPECT_NE(colour, RGBData::fromRgb(1, 2, 3));
         }},
        {make<BarcodePresetTemplate>,
         "barcode vertical",
         {PropertyKind::Orientation},
         2u,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<GradientMeshParams>(v).meshWidth, 10);
             EXPECT_EQ(recordOf<GradientMeshParams>(v).meshHeight, 1);
         }},
        {make<BarcodePresetTemplate>,
         "barcode horizontal",
         {PropertyKind::Orientation},
         1u,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<GradientMeshParams>(v).meshWidth, 1);
             EXPECT_EQ(recordOf<GradientMeshParams>(v).meshHeight, 10);
         }},
        {make<BarcodePresetTemplate>,
         "barcode colour",
         {PropertyKind::Colour, 0},
         rgb(5, 6, 7),
         [](const PresetParameterValue& v) {
             const auto& colours = recordOf<GradientMeshParams>(v).colours;
             ASSERT_EQ(colours.size(), 5u);
             EXPECT_EQ(colours[3], RGBData::fromRgb(5, 6, 7));
             EXPECT_EQ(colours[4], RGBData::fromRgb(5, 6, 7));
             EXPECT_EQ(colours[2], RGBData::fromRgb(0, 0, 0));
         }},
        {make<BrimstonePresetTemplate>,
         "brimstone lava",
         {PropertyKind::Style},
         1u,
         [](const PresetParameterValue& v) {
             const auto& record = recordOf<FlickerParams>(v);
             EXPECT_EQ(record.time, 240000);
             EXPECT_EQ(record.value2, 87);
             EXPECT_EQ(record.value3, 55);
             EXPECT_EQ(record.value4, 119);
             EXPECT_EQ(record.value5, 77);
         }},
        {make<BrimstonePresetTemplate>,
         "brimstone 3",
         {PropertyKind::Style},
         3u,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<FlickerParams>(v).time, 600000);
             EXPECT_EQ(recordOf<FlickerParams>(v).value2, 33);
         }},
        {make<ChasePresetTemplate>,
         "chase colour 0",
         {PropertyKind::Colour, 0},
         rgb(1, 2, 3),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<WaveParams>(v).colour0, RGBData::fromRgb(1, 2, 3));
             EXPECT_EQ(recordOf<WaveParams>(v).colour1, RGBData::fromRgb(255, 0, 0));
         }},
        {make<ChasePresetTemplate>,
         "chase density 0.5",
         {PropertyKind::Density},
         0.5,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<WaveParams>(v).density, 50); }},
        {make<ChasePresetTemplate>,
         "chase density -1",
         {PropertyKind::Density},
         -1.0,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<WaveParams>(v).density, 0); }},
        {make<ChasePresetTemplate>,
         "chase 100 ms",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(100)),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<WaveParams>(v).period.periodOrCount, 500u);
         }},
        {make<ColdWaterPresetTemplate>,
         "cold water 20 s",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(20000)),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<PerlinNoiseParams>(v).period.periodOrCount, 30000u);
         }},
        {make<ColourBlurPresetTemplate>,
         "blur count 1",
         {PropertyKind::ColourCount},
         1u,
         [](const PresetParameterValue& v) {
             const auto& points = recordOf<Gradient2DParams>(v).gradient.getPoints();
             ASSERT_EQ(points.size(), 2u);
             EXPECT_EQ(points.begin()->first, 0);
             EXPECT_EQ(points.begin()->second.colour, RGBData::fromRgb(0, 255, 255));
             EXPECT_EQ(points.rbegin()->first, 65535);
             EXPECT_EQ(points.rbegin()->second.colour, RGBData::fromRgb(0, 0, 255));
         }},
        {make<ColourBlurPresetTemplate>,
         "blur count 4",
         {PropertyKind::ColourCount},
         4u,
         [](const PresetParameterValue& v) {
             const auto& points = recordOf<Gradient2DParams>(v).gradient.getPoints();
             std::vector<std::uint16_t> positions;
             for (const auto& point : points)
                 positions.push_back(point.first);
             EXPECT_EQ(positions, (std::vector<std::uint16_t>{0, 21845, 43690, 65535}));
             EXPECT_EQ(points.at(65535).colour, RGBData::fromRgb(0, 0, 0));
         }},
        {make<ColourBlurPresetTemplate>,
         "blur vignette",
         {PropertyKind::Style},
         2u,
         [](const PresetParameterValue& v) {
             const ContourParameters& contour = recordOf<Gradient2DParams>(v).contour;
             EXPECT_EQ(contour.type, 7);
             EXPECT_EQ(contour.angle(), 40960);
             EXPECT_EQ(contour.secondValue(), 0);
         }},
        {make<ColourBlurPresetTemplate>,
         "blur box",
         {PropertyKind::Style},
         1u,
         [](const PresetParameterValue& v) {
             const ContourParameters& contour = recordOf<Gradient2DParams>(v).contour;
             EXPECT_EQ(contour.type, 3);
             EXPECT_EQ(contour.repeatCount(), 65536u);
             EXPECT_EQ(contour.repeatStyle(), 0);
         }},
        {make<ColourSamplePresetTemplate>,
         "sample step 500",
         {PropertyKind::StepTime},
         QVariant::fromValue(milliseconds(500)),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<RandomParams>(v).period.periodOrCount, 20000u);
         }},
        {make<ColourSamplePresetTemplate>,
         "sample count 2",
         {PropertyKind::Count},
         2u,
         [](const PresetParameterValue& v) {
             const auto& record = recordOf<RandomParams>(v);
             EXPECT_EQ(record.colourCount, 3);
             EXPECT_EQ(record.colours.size(), 3u);
             EXPECT_EQ(record.colours[0], RGBData::fromRgb(23, 131, 255));
             EXPECT_EQ(record.period.periodOrCount, 6000u);
         }},
        {make<ColourSamplePresetTemplate>,
         "sample fade 0.25",
         {PropertyKind::FadeFraction},
         0.25,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<RandomParams>(v).fadeTime, 500); }},
        {make<ColourSequencePresetTemplate>,
         "sequence step 50",
         {PropertyKind::StepTime},
         QVariant::fromValue(milliseconds(50)),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<ChaseParams>(v).period.periodOrCount, 400u);
             // 0.125 of the new 100 ms step.
             EXPECT_EQ(recordOf<ChaseParams>(v).fadeTime, 12);
         }},
        {make<ColourSequenceChasePresetTemplate>,
         "chase sequence count 6",
         {PropertyKind::ColourCount},
         6u,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<ChaseParams>(v).period.periodOrCount, 48000u);
         }},
        {make<ColourSequenceHaloPresetTemplate>,
         "halo count 5",
         {PropertyKind::ColourCount},
         5u,
         [](const PresetParameterValue& v) {
             // The fraction 1.0 of the new 1000 ms step.
             EXPECT_EQ(recordOf<Chase2DParams>(v).fadeTime, 1000);
         }},
        {make<ColourSequenceWipePresetTemplate>,
         "wipe angle 90",
         {PropertyKind::Angle},
         90u,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Chase2DParams>(v).contour.angle(), 270);
         }},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
        instance->setValue(value, c.key, c.input);
        c.check(value);
    }
}

TEST_F(CatalogueTest, AcidSymmetryFadeIsZeroWhenTheCycleIsShorterThanTheColours)
{
    PresetParameterValue value;
    const auto instance = initialised(make<AcidSymmetryPresetTemplate>, value);
    value.recordAs<Chase2DParams>()->period.periodOrCount = 3;
    instance->setValue(value, {PropertyKind::FadeFraction}, 0.5);
    EXPECT_EQ(value.recordAs<Chase2DParams>()->fadeTime, 0);
    // 0.5 stored as 625 ms of the default cycle reads 0.5 after a sync.
    value.recordAs<Chase2DParams>()->period.periodOrCount = 5000;
    instance->setValue(value, {PropertyKind::FadeFraction}, 0.5);
    instance->syncState(value);
    EXPECT_EQ(instance->getValue(value, {PropertyKind::FadeFraction}).toDouble(), 0.5);
}

TEST_F(CatalogueTest, UnknownKindsReadInvalidAndChangeNothing)
{
    for (const Identity& entry : identities()) {
        PresetParameterValue value;
        const auto instance = initialised(entry.make, value);
        const QByteArray before = valueBytes(value);
        for (const PropertyKey key :
             {PropertyKey(99, 0), PropertyKey(22, 0), PropertyKey(PropertyKind::Height),
              PropertyKey(PropertyKind::Strength)}) {
            EXPECT_FALSE(instance->getValue(value, key).isValid()) << entry.className;
            instance->setValue(value, key, 1u);
        }
        EXPECT_EQ(valueBytes(value), before) << entry.className;
    }
}

TEST_F(CatalogueTest, ValuesThatDoNotConvertReadAsZeroOrBlack)
{
    // A number where a colour is wanted reads as black with only level and temperature set, a
    // colour where a number or time is wanted reads as 0; a boolean ignores it.
    PresetTest::expectValuesThatDoNotConvertReadAsZero(
        identities(),
        [this](Make make, PresetParameterValue& value) { return initialised(make, value); },
        valueBytes);
}

TEST_F(CatalogueTest, EveryIconRendersAt64)
{
    for (const Identity& entry : identities()) {
        PresetParameterValue value;
        const auto instance = initialised(entry.make, value);
        const QIcon icon = instance->getIcon(value, QSize(64, 64));
        ASSERT_FALSE(icon.isNull()) << entry.className;
        EXPECT_EQ(icon.pixmap(64, 64).size(), QSize(64, 64)) << entry.className;
    }
}

// Colour memory of the four colour sequences: colours cut by a lower count come back.
TEST_F(CatalogueTest, ColourSequencesRememberColoursBeyondTheCount)
{
    const Make sequences[] = {
        make<ColourSequenceChasePresetTemplate>, make<ColourSequenceHaloPresetTemplate>,
        make<ColourSequencePresetTemplate>, make<ColourSequenceWipePresetTemplate>};
    const std::vector<QVariant> defaults = {rgb(190, 229, 255), rgb(175, 87, 255),
                                            rgb(103, 253, 255), rgb(255, 66, 97)};
    for (const Make sequence : sequences) {
        PresetParameterValue value;
        const auto instance = initialised(sequence, value);
        const PropertyKey count(PropertyKind::ColourCount);
        instance->setValue(value, count, 3u);
        EXPECT_FALSE(instance->getValue(value, {PropertyKind::Colour, 3}).isValid());
        instance->setValue(value, count, 6u);
        ASSERT_EQ(instance->getValue(value, count).toUInt(), 6u);
        for (std::uint16_t i = 0; i < 4; ++i)
            expectVariant(instance->getValue(value, {PropertyKind::Colour, i}), defaults[i],
                          "remembered " + std::to_string(i));
        for (std::uint16_t i = 4; i < 6; ++i)
            expectVariant(instance->getValue(value, {PropertyKind::Colour, i}), rgb(0, 0, 0),
                          "new " + std::to_string(i));

        // A colour set while shown is remembered too.
        instance->setValue(value, {PropertyKind::Colour, 5}, rgb(1, 2, 3));
        instance->setValue(value, count, 3u);
        instance->setValue(value, count, 6u);
        expectVariant(instance->getValue(value, {PropertyKind::Colour, 5}), rgb(1, 2, 3), "set");

        // Randomised colours are remembered as drawn.
        PresetTest::FixedRandomSource source(77);
        instance->randomise(value);
        const unsigned n = instance->getValue(value, count).toUInt();
        ASSERT_GE(n, 3u);
        std::vector<RGBData> drawn;
        for (std::uint16_t i = 0; i < n; ++i)
            drawn.push_back(instance->getValue(value, {PropertyKind::Colour, i}).value<RGBData>());
        instance->setValue(value, count, 3u);
        instance->setValue(value, count, n);
        for (std::uint16_t i = 0; i < n; ++i)
            EXPECT_EQ(instance->getValue(value, {PropertyKind::Colour, i}).value<RGBData>(),
                      drawn[i])
                << i;
    }
}

TEST_F(CatalogueTest, ColourBlurReadsItsStyleFromTheContourType)
{
    const std::pair<std::uint16_t, unsigned> cases[] = {{1, 0}, {2, 3}, {3, 1}, {7, 2},
                                                        {5, 0}, {0, 0}, {9, 0}};
    for (const auto& [type, style] : cases) {
        PresetParameterValue value;
        const auto instance = initialised(make<ColourBlurPresetTemplate>, value);
        value.recordAs<Gradient2DParams>()->contour.type = type;
        EXPECT_EQ(instance->getValue(value, {PropertyKind::Style}), QVariant(style)) << type;
    }
}

// A record with fewer than two points: one colour sits at 0, none stays empty.
TEST_F(CatalogueTest, ColourBlurRebuildsShortGradientsWithoutDividingByZero)
{
    PresetParameterValue value;
    const auto instance = initialised(make<ColourBlurPresetTemplate>, value);
    auto* record = value.recordAs<Gradient2DParams>();
    record->gradient.clear();
    record->gradient.addPoint(30000, RGBData::fromRgb(10, 20, 30));
    instance->syncState(value);
    EXPECT_EQ(instance->getValue(value, {PropertyKind::ColourCount}), QVariant(1u));
    instance->setValue(value, {PropertyKind::Colour, 0}, rgb(40, 50, 60));
    ASSERT_EQ(record->gradient.getPoints().size(), 1u);
    EXPECT_EQ(record->gradient.getPoints().begin()->first, 0);
    EXPECT_EQ(record->gradient.getPoints().begin()->second.colour, RGBData::fromRgb(40, 50, 60));

    record->gradient.clear();
    instance->syncState(value);
    EXPECT_EQ(instance->getValue(value, {PropertyKind::ColourCount}), QVariant(0u));
    instance->setValue(value, {PropertyKind::Colour, 0}, rgb(40, 50, 60));
    EXPECT_FALSE(record->gradient.hasPoints());
}

TEST_F(CatalogueTest, ShortStoredListsReadInvalidAndAreNotWritten)
{
    PresetParameterValue aurora;
    const auto auroraTemplate = initialised(make<AuroraPresetTemplate>, aurora);
    aurora.recordAs<GradientMeshParams>()->colours.resize(2);
    EXPECT_TRUE(auroraTemplate->getValue(aurora, {PropertyKind::Colour, 0}).isValid());
    EXPECT_FALSE(auroraTemplate->getValue(aurora, {PropertyKind::Colour, 1}).isValid());
    auroraTemplate->setValue(aurora, {PropertyKind::Colour, 2}, rgb(1, 2, 3));
    PresetTest::FixedRandomSource source(5);
    auroraTemplate->randomise(aurora);
    EXPECT_EQ(aurora.recordAs<GradientMeshParams>()->colours.size(), 2u);

    PresetParameterValue barcode;
    const auto barcodeTemplate = initialised(make<BarcodePresetTemplate>, barcode);
    barcode.recordAs<GradientMeshParams>()->colours.resize(4);
    barcodeTemplate->setValue(barcode, {PropertyKind::Colour, 0}, rgb(1, 2, 3));
    EXPECT_EQ(barcode.recordAs<GradientMeshParams>()->colours.size(), 4u);
    EXPECT_NE(barcode.recordAs<GradientMeshParams>()->colours[3], RGBData::fromRgb(1, 2, 3));
    barcodeTemplate->randomise(barcode);

    PresetParameterValue sample;
    const auto sampleTemplate = initialised(make<ColourSamplePresetTemplate>, sample);
    auto* record = sample.recordAs<RandomParams>();
    record->colours.clear();
    record->colourCount = 0;
    sampleTemplate->syncState(sample);
    EXPECT_FALSE(sampleTemplate->getValue(sample, {PropertyKind::Colour, 0}).isValid());
    EXPECT_EQ(sampleTemplate->getValue(sample, {PropertyKind::StepTime}).toDouble(), 0.0);
    EXPECT_EQ(sampleTemplate->getValue(sample, {PropertyKind::FadeFraction}).toDouble(), 0.0);

    PresetParameterValue sequence;
    const auto sequenceTemplate = initialised(make<ColourSequencePresetTemplate>, sequence);
    sequence.recordAs<ChaseParams>()->colours.clear();
    sequenceTemplate->syncState(sequence);
    EXPECT_EQ(sequenceTemplate->getValue(sequence, {PropertyKind::StepTime}).toDouble(), 0.0);
    sequenceTemplate->setValue(sequence, {PropertyKind::ColourCount}, 4u);
    EXPECT_EQ(sequence.recordAs<ChaseParams>()->colours.size(), 4u);
}

TEST_F(CatalogueTest, BrimstoneRandomiseAlwaysChangesAKnownStyle)
{
    PresetTest::FixedRandomSource source(11);
    for (unsigned style = 0; style < 3; ++style) {
        std::set<unsigned> seen;
        for (int i = 0; i < 60; ++i) {
            PresetParameterValue value;
            const auto instance = initialised(make<BrimstonePresetTemplate>, value);
            instance->setValue(value, {PropertyKind::Style}, style);
            instance->randomise(value);
            const QVariant drawn = instance->getValue(value, {PropertyKind::Style});
            ASSERT_TRUE(drawn.isValid());
            EXPECT_NE(drawn.toUInt(), style);
            seen.insert(drawn.toUInt());
        }
        EXPECT_EQ(seen.size(), 2u) << style;
    }
    std::set<unsigned> fromUnknown;
    for (int i = 0; i < 60; ++i) {
        PresetParameterValue value;
        const auto instance = initialised(make<BrimstonePresetTemplate>, value);
        value.recordAs<FlickerParams>()->time = 100000;
        EXPECT_FALSE(instance->getValue(value, {PropertyKind::Style}).isValid());
        instance->randomise(value);
        fromUnknown.insert(instance->getValue(value, {PropertyKind::Style}).toUInt());
    }
    EXPECT_EQ(fromUnknown, (std::set<unsigned>{0, 1, 2}));
}

// The invariants of each template's random choices over many draws of a fixed source.
TEST_F(CatalogueTest, RandomChoicesStayWithinTheirRules)
{
    PresetTest::FixedRandomSource source(2024);
    const std::set<std::int32_t> acidFades = {0, 625, 1250};
    const std::set<unsigned> fractions = {0, 125, 250, 375, 500, 1000};
    // trunc(a - 100000 x / 20) in doubles, listed by python3 (7/20 and 11/20 fall just short).
    const std::set<std::uint32_t> amorphousPeriods = {
        5000,  10000, 15000, 20000, 25000, 30000, 35000, 40000, 45000, 49999,
        55000, 60000, 65000, 70000, 75000, 80000, 85000, 90000, 95000};
    const std::set<std::uint32_t> barcodePeriods = {
        20000, 25000, 30000, 35000, 40000, 45000, 50000,  55000,  60000,  64999,
        70000, 75000, 80000, 85000, 90000, 95000, 100000, 105000, 110000, 115000};
    for (int round = 0; round < 150; ++round) {
        {
            PresetParameterValue value;
            const auto instance = initialised(make<AcidSymmetryPresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<Chase2DParams>();
            EXPECT_EQ(record.colours.size(), 4u);
            EXPECT_EQ(acidFades.count(record.fadeTime), 1u) << record.fadeTime;
            EXPECT_EQ(instance->getValue(value, {PropertyKind::Angle}).toUInt() % 45, 0u);
            EXPECT_LE(record.reverseDirection, 1);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<AmorphousPresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<PerlinNoiseParams>();
            EXPECT_EQ(amorphousPeriods.count(record.period.periodOrCount), 1u)
                << record.period.periodOrCount;
            EXPECT_EQ(record.xScale, std::trunc(record.xScale));
            EXPECT_GE(record.xScale, 1.0f);
            EXPECT_LE(record.xScale, 8.0f);
            EXPECT_EQ(record.gradient.getPoints().size(), 2u);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<AuroraPresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<GradientMeshParams>();
            for (std::size_t i : {0, 2, 4, 6})
                EXPECT_EQ(record.colours[i], RGBData::fromRgb(0, 0, 0));
            EXPECT_EQ(record.period.periodOrCount % 1000, 0u);
            EXPECT_GE(record.period.periodOrCount, 10000u);
            EXPECT_LE(record.period.periodOrCount, 120000u);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<BarcodePresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<GradientMeshParams>();
            EXPECT_EQ(record.colours[3], record.colours[4]);
            EXPECT_EQ(record.meshWidth * record.meshHeight, 10);
            EXPECT_EQ(barcodePeriods.count(record.period.periodOrCount), 1u)
                << record.period.periodOrCount;
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<ChasePresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<WaveParams>();
            EXPECT_GE(record.density, 1);
            EXPECT_LE(record.density, 100);
            EXPECT_EQ(record.period.periodOrCount % 1000, 0u);
            EXPECT_LE(record.period.periodOrCount, 30000u);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<ColdWaterPresetTemplate>, value);
            instance->randomise(value);
            const auto period = value.recordAs<PerlinNoiseParams>()->period.periodOrCount;
            EXPECT_EQ(period % 1000, 0u);
            EXPECT_GE(period, 30000u);
            EXPECT_LE(period, 120000u);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<ColourBlurPresetTemplate>, value);
            instance->randomise(value);
            const auto& points = value.recordAs<Gradient2DParams>()->gradient.getPoints();
            const unsigned count = instance->getValue(value, {PropertyKind::ColourCount}).toUInt();
            ASSERT_GE(count, 2u);
            ASSERT_LE(count, 10u);
            ASSERT_EQ(points.size(), count);
            std::size_t k = 0;
            for (const auto& point : points) {
                EXPECT_EQ(point.first, k * 65535 / (count - 1));
                // Full saturation and value: one component 255 and one 0.
                const RGBData& c = point.second.colour;
                EXPECT_EQ(std::max({c.red, c.green, c.blue}), 255);
                ++k;
            }
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<ColourSamplePresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<RandomParams>();
            EXPECT_GE(record.colourCount, 3);
            EXPECT_LE(record.colourCount, 40);
            EXPECT_EQ(record.colours.size(), record.colourCount);
            const double step = instance->getValue(value, {PropertyKind::StepTime}).toDouble();
            EXPECT_EQ(std::fmod(step, 1000.0), 0.0);
            EXPECT_EQ(record.period.periodOrCount, std::uint32_t(record.colourCount * step));
            const double fraction =
                instance->getValue(value, {PropertyKind::FadeFraction}).toDouble();
            EXPECT_EQ(fractions.count(unsigned(std::lround(fraction * 1000))), 1u) << fraction;
            EXPECT_EQ(record.fadeTime, std::int32_t(step * fraction));
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<ColourSequenceWipePresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<Chase2DParams>();
            EXPECT_NE(record.contour.angle(), 0);
            EXPECT_EQ(record.contour.angle() % 45, 0);
            EXPECT_LE(record.period.periodOrCount, 20000u);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<ColourSequenceHaloPresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<Chase2DParams>();
            const double fraction =
                instance->getValue(value, {PropertyKind::FadeFraction}).toDouble();
            EXPECT_EQ(record.fadeTime,
                      std::int32_t(fraction * (double(record.period.periodOrCount) /
                                               double(record.colours.size()))));
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<ColourSequenceChasePresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<ChaseParams>();
            EXPECT_GE(record.colours.size(), 3u);
            EXPECT_LE(record.colours.size(), 10u);
            const double step = instance->getValue(value, {PropertyKind::StepTime}).toDouble();
            EXPECT_LE(step, 10000.0);
            EXPECT_EQ(record.period.periodOrCount, std::uint32_t(record.colours.size() * step));
        }
    }
}

// trunc((f / 100) x 100) in doubles for f = 1..100 (python3): every density but 29 and 58,
// since 29 and 58 come out as 28 and 57.
TEST_F(CatalogueTest, ChaseRandomDensityIsTruncatedInDoubles)
{
    PresetTest::FixedRandomSource source(314);
    std::set<int> densities;
    PresetParameterValue value;
    const auto instance = initialised(make<ChasePresetTemplate>, value);
    for (int i = 0; i < 3000; ++i) {
        instance->randomise(value);
        densities.insert(value.recordAs<WaveParams>()->density);
    }
    std::set<int> expected;
    for (int d = 1; d <= 100; ++d) {
        if (d != 29 && d != 58)
            expected.insert(d);
    }
    EXPECT_EQ(densities, expected);
}

// Weights 2, 1, 1, 1, 1, 0, 0, 0, 2 (sum 8) over eighths: 0, 1/8, 1/4, 3/8, 1/2 and 1 with
// probabilities 2/8, 1/8, 1/8, 1/8, 1/8 and 2/8.
TEST_F(CatalogueTest, RandomFadeFractionsFollowTheirWeights)
{
    PresetTest::FixedRandomSource source(99);
    std::map<int, int> counts;
    const int draws = 6000;
    PresetParameterValue value;
    const auto instance = initialised(make<ColourSequencePresetTemplate>, value);
    for (int i = 0; i < draws; ++i) {
        instance->randomise(value);
        counts[int(
            std::lround(instance->getValue(value, {PropertyKind::FadeFraction}).toDouble() * 8))]++;
    }
    const std::map<int, double> expected = {{0, 0.25},  {1, 0.125}, {2, 0.125},
                                            {3, 0.125}, {4, 0.125}, {8, 0.25}};
    EXPECT_EQ(counts.size(), expected.size());
    for (const auto& [eighths, probability] : expected)
        EXPECT_NEAR(double(counts[eighths]) / draws, probability, 0.025) << eighths;
}

// Names in the class-name context, categories in "PresetTemplates", through an lrelease
// catalogue.
TEST_F(CatalogueTest, NamesAndCategoriesFollowAnInstalledTranslator)
{
    if (QStandardPaths::findExecutable("lrelease").isEmpty())
        GTEST_SKIP() << "lrelease is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("catalogue_de.ts");
    QFile ts(source);
    ASSERT_TRUE(ts.open(QIODevice::WriteOnly));
    ts.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context><name>AcidSymmetryPresetTemplate</name>
<message><source>Acid Symmetry</source><translation>Saure Symmetrie</translation></message>
</context>
<context><name>PresetTemplates</name>
<message><source>Tunable White</source><translation>Einstellbares Weiß</translation></message>
</context>
</TS>
)");
    ts.close();
    const QString compiled = dir.filePath("catalogue_de.qm");
    QProcess lrelease;
    lrelease.start("lrelease", {"-silent", source, "-qm", compiled});
    ASSERT_TRUE(lrelease.waitForFinished(60000));
    ASSERT_EQ(lrelease.exitCode(), 0);

    QTranslator translator;
    ASSERT_TRUE(translator.load(compiled));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const QString name = AcidSymmetryPresetTemplate::getName();
    const QStringList tags = ColourSequencePresetTemplate::getTags();
    const QString otherName = AmorphousPresetTemplate::getName();
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(name, "Saure Symmetrie");
    EXPECT_EQ(tags, (QStringList{"Basic", QString::fromUtf8("Einstellbares Weiß"), "Uniform"}));
    EXPECT_EQ(otherName, "Amorphous");
    EXPECT_EQ(AcidSymmetryPresetTemplate::getName(), "Acid Symmetry");
}

class CatalogueRegistryTest : public PresetProjectTest
{
};

TEST_F(CatalogueRegistryTest, TheRegistryHoldsTheseTemplatesInTableRowsWithIcons)
{
    ASSERT_GE(library->entries().size(), identities().size());
    for (std::size_t row = 0; row < identities().size(); ++row) {
        const auto& entry = library->entries()[row];
        EXPECT_EQ(entry.uuid, QUuid(identities()[row].uuid)) << row;
        EXPECT_EQ(entry.name(), identities()[row].displayName);
        EXPECT_EQ(entry.tags(), identities()[row].categories);
        EXPECT_EQ(entry.elementType(), identities()[row].type);
        EXPECT_FALSE(entry.icon().isNull()) << row;
    }
}

} // namespace
} // namespace AcidSymmetryToWipe
