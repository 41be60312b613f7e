// The built-in templates from "Radioactive Decay" to "Revolution": identities, defaults, reads
// after writes and their limits, stored record fields, random choices through a fixed random
// source, and icons. Expected values are worked out by hand from the templates' tables (the
// truncations of i / 20 in doubles listed by python3).
#include "preset_project_fixture.h"
#include "preset_test_support.h"

#include "support/stream_bytes.h"

#include "programming/presets/radioactive_decay_preset_template.h"
#include "programming/presets/rainbow_chase_preset_template.h"
#include "programming/presets/rainbow_halo_preset_template.h"
#include "programming/presets/rainbow_preset_template.h"
#include "programming/presets/rainbow_wipe_preset_template.h"
#include "programming/presets/raindrops_preset_template.h"
#include "programming/presets/revolution_preset_template.h"

#include "model/programming/preset_parameter_value.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <tuple>
#include <variant>

namespace RadioactiveToRevolution {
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

QVariant ms(std::int64_t count)
{
    return QVariant::fromValue(milliseconds(count));
}

QByteArray valueBytes(const PresetParameterValue& value)
{
    return StreamBytes::writeBytes([&](OutStream& out) { value.write(out); });
}

// Same QVariant type and the same value (doubles to 1e-9).
void expectVariant(const QVariant& actual, const QVariant& expected, const std::string& where)
{
    ASSERT_EQ(actual.isValid(), expected.isValid()) << where;
    if (!expected.isValid())
        return;
    EXPECT_EQ(QMetaType::typeName(actual.userType()), QMetaType::typeName(expected.userType()))
        << where;
    if (expected.userType() == qMetaTypeId<RGBData>())
        EXPECT_EQ(actual.value<RGBData>(), expected.value<RGBData>()) << where;
    else if (expected.userType() == QMetaType::Double)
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
    int row;
    QStringList categories;
    // The descriptor table: kind and alternative number, in order.
    std::vector<std::pair<PropertyKind, std::size_t>> rows;
};

template <class T>
Identity identity(const char* className, const char* displayName, TimelineElType type,
                  const char* uuid, int row, QStringList categories,
                  std::vector<std::pair<PropertyKind, std::size_t>> rows)
{
    return {make<T>, T::getName, T::getTags, className,  displayName,
            type,    uuid,       row,        categories, std::move(rows)};
}

constexpr std::size_t colourRow = 1, discreteRow = 3, percentRow = 6, timeRow = 7, unsignedRow = 8;

const std::vector<Identity>& identities()
{
    static const std::vector<Identity> table = {
        identity<RadioactiveDecayPresetTemplate>(
            "RadioactiveDecayPresetTemplate", "Radioactive Decay", Wave2DPresetType,
            "{151BC41E-B889-4048-A93B-57C54B3487A6}", 30,
            {"Abstract", "Noisy", "Organic", "Tunable White"},
            {{PropertyKind::Colour, colourRow}, {PropertyKind::Density, percentRow}}),
        identity<RainbowChasePresetTemplate>(
            "RainbowChasePresetTemplate", "Rainbow Chase", RainbowPresetType,
            "{CE4A927F-172A-41AF-90A6-7FFA9E69B422}", 31, {"Basic"},
            {{PropertyKind::LoopTime, timeRow}, {PropertyKind::Direction, discreteRow}}),
        identity<RainbowHaloPresetTemplate>(
            "RainbowHaloPresetTemplate", "Rainbow Halo", Rainbow2DPresetType,
            "{2A556493-0F2C-4BD7-85B2-C989339615C3}", 32, {"Basic", "Halo"},
            {{PropertyKind::LoopTime, timeRow}, {PropertyKind::Direction, discreteRow}}),
        identity<RainbowPresetTemplate>(
            "RainbowPresetTemplate", "Rainbow", RainbowPresetType,
            "{CD5E471E-C1CA-433C-9210-35E7A716057C}", 33, {"Basic", "Uniform"},
            {{PropertyKind::Colour, colourRow}, {PropertyKind::LoopTime, timeRow}}),
        identity<RainbowWipePresetTemplate>(
            "RainbowWipePresetTemplate", "Rainbow Wipe", Rainbow2DPresetType,
            "{6397E1E0-7897-41A1-B8DD-2DB7EE5ED6B6}", 34, {"Basic", "Rotatable", "Wipe"},
            {{PropertyKind::LoopTime, timeRow},
             {PropertyKind::Angle, unsignedRow},
             {PropertyKind::Direction, discreteRow}}),
        identity<RaindropsPresetTemplate>(
            "RaindropsPresetTemplate", "Raindrops", RipplePresetType,
            "{A9AF42BF-5B3F-4798-871C-A857162AB896}", 35, {"Nature", "Organic", "Water"},
            {{PropertyKind::Colour, colourRow}, {PropertyKind::Density, percentRow}}),
        identity<RevolutionPresetTemplate>("RevolutionPresetTemplate", "Revolution",
                                           Chase2DPresetType,
                                           "{FFB543D3-975B-483B-AE7C-18AE07BF20D9}", 36,
                                           {"Abstract", "Geometric", "Rotating", "Tunable White"},
                                           {{PropertyKind::Colour, colourRow},
                                            {PropertyKind::LoopTime, timeRow},
                                            {PropertyKind::FadeFraction, percentRow},
                                            {PropertyKind::RepeatCount, unsignedRow},
                                            {PropertyKind::RotationDirection, discreteRow}}),
    };
    return table;
}

class RadioactiveToRevolutionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const Identity& entry : identities()) {
            ids.emplace(QUuid(entry.uuid), PresetTemplates::PresetTemplateId(200 + entry.row));
            library.addPresetTemplate(
                PresetTest::makeEntry<PresetTest::WaveTemplate>(QUuid(entry.uuid)));
        }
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

template <class Record> Record& recordOf(PresetParameterValue& value)
{
    Record* record = value.recordAs<Record>();
    EXPECT_NE(record, nullptr);
    static Record none;
    return record ? *record : none;
}

TEST_F(RadioactiveToRevolutionTest, IdentitiesFollowTheTable)
{
    for (const Identity& entry : identities()) {
        SCOPED_TRACE(entry.className);
        const auto instance = entry.make(library);
        EXPECT_EQ(instance->getId(), QUuid(entry.uuid));
        EXPECT_EQ(PresetTemplates::builtInTemplateRow(entry.className), entry.row);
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
        EXPECT_EQ(value.presetTemplateId(), 200 + entry.row);
    }
}

TEST_F(RadioactiveToRevolutionTest, DescriptorRangesAndItemsFollowTheTables)
{
    PresetParameterValue value;
    const auto radioactive = initialised(make<RadioactiveDecayPresetTemplate>, value);
    const auto& colour = std::get<PresetTemplates::ColourProperty>(radioactive->getProperties()[0]);
    EXPECT_EQ(colour.flags, 1u);
    const auto& density =
        std::get<PresetTemplates::PercentProperty>(radioactive->getProperties()[1]);
    EXPECT_EQ(density.minimum, 0.1);
    EXPECT_EQ(density.maximum, 1.0);
    EXPECT_EQ(density.step, 0.01);
    EXPECT_EQ(density.decimals, 0);

    const auto drops = make<RaindropsPresetTemplate>(library);
    EXPECT_EQ(std::get<PresetTemplates::ColourProperty>(drops->getProperties()[0]).flags, 0u);
    EXPECT_EQ(std::get<PresetTemplates::PercentProperty>(drops->getProperties()[1]).minimum, 0.01);

    const auto wipe = make<RainbowWipePresetTemplate>(library);
    const auto& loop = std::get<PresetTemplates::TimeProperty>(wipe->getProperties()[0]);
    EXPECT_EQ(loop.minimum, 1000);
    EXPECT_EQ(loop.maximum, 3600000);
    const auto& angle =
        std::get<PresetTemplates::UnsignedIntegerProperty>(wipe->getProperties()[1]);
    EXPECT_EQ(angle.maximum, 359u);
    EXPECT_TRUE(angle.wrapping);
    const auto& direction = std::get<PresetTemplates::DiscreteProperty>(wipe->getProperties()[2]);
    ASSERT_EQ(direction.items.size(), 2u);
    EXPECT_STREQ(direction.items[0].text, "Forwards");
    EXPECT_STREQ(direction.items[1].text, "Backwards");

    const auto revolution = make<RevolutionPresetTemplate>(library);
    const auto& fade = std::get<PresetTemplates::PercentProperty>(revolution->getProperties()[2]);
    EXPECT_EQ(fade.step, 0.1);
    EXPECT_EQ(fade.decimals, 2);
    const auto& repeat =
        std::get<PresetTemplates::UnsignedIntegerProperty>(revolution->getProperties()[3]);
    EXPECT_EQ(repeat.minimum, 1u);
    EXPECT_EQ(repeat.maximum, 10u);
    EXPECT_FALSE(repeat.wrapping);
    const auto& rotation =
        std::get<PresetTemplates::DiscreteProperty>(revolution->getProperties()[4]);
    ASSERT_EQ(rotation.items.size(), 2u);
    EXPECT_STREQ(rotation.items[0].text, "Clockwise");
    EXPECT_EQ(rotation.items[1].value, 1u);
    EXPECT_STREQ(rotation.items[1].text, "Anticlockwise");
}

struct ValueCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant expected;
};

TEST_F(RadioactiveToRevolutionTest, DefaultsReadAsTheTablesSay)
{
    const ValueCase cases[] = {
        {make<RadioactiveDecayPresetTemplate>,
         "decay colour 0",
         {PropertyKind::Colour, 0},
         rgb(255, 0, 255)},
        {make<RadioactiveDecayPresetTemplate>,
         "decay colour 7",
         {PropertyKind::Colour, 7},
         rgb(255, 0, 255)},
        {make<RadioactiveDecayPresetTemplate>, "decay density", {PropertyKind::Density}, 0.25},
        {make<RadioactiveDecayPresetTemplate>,
         "decay count",
         {PropertyKind::ColourCount},
         QVariant()},
        {make<RainbowChasePresetTemplate>, "chase loop", {PropertyKind::LoopTime}, 10000u},
        {make<RainbowChasePresetTemplate>, "chase direction", {PropertyKind::Direction}, 0u},
        {make<RainbowChasePresetTemplate>, "chase colour", {PropertyKind::Colour}, QVariant()},
        {make<RainbowHaloPresetTemplate>, "halo loop", {PropertyKind::LoopTime}, 10000u},
        {make<RainbowHaloPresetTemplate>, "halo direction", {PropertyKind::Direction}, 0u},
        {make<RainbowPresetTemplate>,
         "rainbow colour 0",
         {PropertyKind::Colour, 0},
         rgb(255, 0, 0)},
        {make<RainbowPresetTemplate>,
         "rainbow colour 4",
         {PropertyKind::Colour, 4},
         rgb(255, 0, 0)},
        {make<RainbowPresetTemplate>, "rainbow loop", {PropertyKind::LoopTime}, 10000u},
        {make<RainbowPresetTemplate>, "rainbow count", {PropertyKind::ColourCount}, 1},
        {make<RainbowPresetTemplate>, "rainbow direction", {PropertyKind::Direction}, QVariant()},
        {make<RainbowWipePresetTemplate>, "wipe loop", {PropertyKind::LoopTime}, 10000u},
        {make<RainbowWipePresetTemplate>, "wipe angle", {PropertyKind::Angle}, 360u},
        {make<RainbowWipePresetTemplate>, "wipe direction", {PropertyKind::Direction}, 0u},
        {make<RaindropsPresetTemplate>,
         "drops colour 0",
         {PropertyKind::Colour, 0},
         rgb(32, 70, 218)},
        {make<RaindropsPresetTemplate>,
         "drops colour 1",
         {PropertyKind::Colour, 1},
         rgb(38, 208, 255)},
        {make<RaindropsPresetTemplate>,
         "drops colour 2",
         {PropertyKind::Colour, 2},
         rgb(34, 123, 229)},
        {make<RaindropsPresetTemplate>, "drops colour 3", {PropertyKind::Colour, 3}, QVariant()},
        {make<RaindropsPresetTemplate>, "drops density", {PropertyKind::Density}, 1.0},
        {make<RaindropsPresetTemplate>, "drops count", {PropertyKind::ColourCount}, 3},
        {make<RevolutionPresetTemplate>,
         "revolution colour 0",
         {PropertyKind::Colour, 0},
         rgb(177, 255, 74)},
        {make<RevolutionPresetTemplate>,
         "revolution colour 1",
         {PropertyKind::Colour, 1},
         rgb(175, 87, 255)},
        {make<RevolutionPresetTemplate>,
         "revolution colour 2",
         {PropertyKind::Colour, 2},
         QVariant()},
        {make<RevolutionPresetTemplate>, "revolution loop", {PropertyKind::LoopTime}, 10000u},
        {make<RevolutionPresetTemplate>, "revolution fade", {PropertyKind::FadeFraction}, 0.0},
        {make<RevolutionPresetTemplate>, "revolution repeat", {PropertyKind::RepeatCount}, 1u},
        {make<RevolutionPresetTemplate>,
         "revolution rotation",
         {PropertyKind::RotationDirection},
         0u},
        {make<RevolutionPresetTemplate>, "revolution count", {PropertyKind::ColourCount}, 2},
    };
    for (const ValueCase& c : cases) {
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
        expectVariant(instance->getValue(value, c.key), c.expected, c.what);
    }
}

TEST_F(RadioactiveToRevolutionTest, DefaultsWriteTheNamedRecordFields)
{
    {
        PresetParameterValue value;
        initialised(make<RadioactiveDecayPresetTemplate>, value);
        const auto& r = recordOf<Wave2DParams>(value);
        EXPECT_EQ(r.backgroundColour, RGBData::fromRgb(0, 0, 10));
        EXPECT_TRUE(r.period.periodMode);
        EXPECT_EQ(r.period.periodOrCount, 10000u);
        EXPECT_EQ(r.contour.type, 4);
        EXPECT_EQ(r.contour.xScale(), 0);
        EXPECT_EQ(r.contour.yScale(), 0);
        EXPECT_EQ(r.contour.depth(), 0);
        EXPECT_EQ(r.contour.seed(), 1);
        EXPECT_EQ(r.shape, 5);
        EXPECT_EQ(r.pulseWidth, 25);
        EXPECT_EQ(r.direction, 0);
        EXPECT_EQ(r.invertPulse, 1);
    }
    // Rainbow Chase and Rainbow differ only in the spread mode.
    for (const auto& [maker, spreadMode] :
         {std::pair<Make, std::uint32_t>{make<RainbowChasePresetTemplate>, 1},
          std::pair<Make, std::uint32_t>{make<RainbowPresetTemplate>, 0}}) {
        PresetParameterValue value;
        initialised(maker, value);
        const auto& r = recordOf<RainbowParams>(value);
        EXPECT_EQ(r.colour, RGBData::fromRgb(255, 0, 0));
        EXPECT_TRUE(r.period.periodMode);
        EXPECT_EQ(r.period.periodOrCount, 10000u);
        EXPECT_EQ(r.value1, spreadMode);
        EXPECT_EQ(r.value4, 65536u);
        EXPECT_EQ(r.direction, 0);
        EXPECT_EQ(r.mode, 0);
        EXPECT_EQ(r.value2, 1);
        EXPECT_EQ(r.value3, 1);
    }
    for (const auto& [maker, type, repeat] :
         {std::tuple<Make, std::uint16_t, std::uint32_t>{make<RainbowHaloPresetTemplate>, 1, 32768},
          std::tuple<Make, std::uint16_t, std::uint32_t>{make<RainbowWipePresetTemplate>, 0,
                                                         6553}}) {
        PresetParameterValue value;
        initialised(maker, value);
        const auto& r = recordOf<Rainbow2DParams>(value);
        EXPECT_EQ(r.startColour, RGBData::fromRgb(255, 0, 0));
        EXPECT_EQ(r.period.periodOrCount, 10000u);
        EXPECT_EQ(r.contour.type, type);
        EXPECT_EQ(r.contour.angle(), 0);
        EXPECT_EQ(r.contour.secondValue(), 0);
        EXPECT_EQ(r.contour.repeatCount(), repeat);
        EXPECT_EQ(r.contour.repeatStyle(), 1);
        EXPECT_EQ(r.direction, 0);
    }
    {
        PresetParameterValue value;
        initialised(make<RaindropsPresetTemplate>, value);
        const auto& r = recordOf<RippleParams>(value);
        EXPECT_EQ(r.period.periodOrCount, 10000u);
        ASSERT_EQ(r.gradient.getPoints().size(), 2u);
        EXPECT_EQ(r.gradient.getPoints().begin()->first, 24192);
        EXPECT_EQ(r.gradient.getPoints().rbegin()->first, 49371);
        EXPECT_EQ(r.rippleLifetime, 2000);
        EXPECT_EQ(r.speed, 4.0f);
        EXPECT_EQ(r.width, 4);
        EXPECT_EQ(r.ripples, 50);
        EXPECT_EQ(r.positionSeed, 4966);
        EXPECT_EQ(r.antiAliasing, 1);
        EXPECT_EQ(r.rippleFade, 1);
        EXPECT_EQ(r.rippleType, 1);
        EXPECT_EQ(r.infinite, 1);
    }
    {
        PresetParameterValue value;
        initialised(make<RevolutionPresetTemplate>, value);
        const auto& r = recordOf<Chase2DParams>(value);
        EXPECT_EQ(r.colours.size(), 2u);
        EXPECT_EQ(r.phaseShift, 0);
        EXPECT_EQ(r.fadeTime, 0);
        EXPECT_EQ(r.playMode, 0);
        EXPECT_EQ(r.contour.type, 2);
        EXPECT_EQ(r.contour.repeatCount(), 65536u);
        EXPECT_EQ(r.contour.repeatStyle(), 1);
        EXPECT_EQ(r.reverseDirection, 0);
    }
}

// initialiseValue over an edited value of the same type puts every named field back, and a
// longer step list is cut to two.
TEST_F(RadioactiveToRevolutionTest, InitialisingAgainRewritesTheDefaults)
{
    PresetParameterValue value;
    const auto instance = initialised(make<RevolutionPresetTemplate>, value);
    const QByteArray defaults = valueBytes(value);
    auto& record = recordOf<Chase2DParams>(value);
    record.colours.resize(5, RGBData::fromRgb(1, 2, 3));
    record.fadeTime = 900;
    record.contour.type = 7;
    record.reverseDirection = 1;
    instance->initialiseValue(value);
    EXPECT_EQ(valueBytes(value), defaults);
    EXPECT_EQ(instance->getValue(value, {PropertyKind::FadeFraction}).toDouble(), 0.0);
}

struct SetCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant input;
    QVariant expected;
};

TEST_F(RadioactiveToRevolutionTest, SetValuesReadBackWithinTheirLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SetCase cases[] = {
        {make<RadioactiveDecayPresetTemplate>,
         "decay colour 3",
         {PropertyKind::Colour, 3},
         rgb(1, 2, 3),
         rgb(1, 2, 3)},
        {make<RadioactiveDecayPresetTemplate>,
         "decay density 0.05",
         {PropertyKind::Density},
         0.05,
         0.1},
        {make<RadioactiveDecayPresetTemplate>,
         "decay density 0.1",
         {PropertyKind::Density},
         0.1,
         0.1},
        {make<RadioactiveDecayPresetTemplate>,
         "decay density 0.5",
         {PropertyKind::Density},
         0.5,
         0.5},
        {make<RadioactiveDecayPresetTemplate>,
         "decay density 0.29",
         {PropertyKind::Density},
         0.29,
         0.28},
        {make<RadioactiveDecayPresetTemplate>,
         "decay density 3",
         {PropertyKind::Density},
         3.0,
         1.0},
        {make<RadioactiveDecayPresetTemplate>,
         "decay density -2",
         {PropertyKind::Density},
         -2.0,
         0.1},
        {make<RadioactiveDecayPresetTemplate>,
         "decay density nan",
         {PropertyKind::Density},
         nan,
         0.1},
        {make<RainbowChasePresetTemplate>,
         "chase loop 500",
         {PropertyKind::LoopTime},
         ms(500),
         1000u},
        {make<RainbowChasePresetTemplate>,
         "chase loop 4000000",
         {PropertyKind::LoopTime},
         ms(4000000),
         3600000u},
        {make<RainbowChasePresetTemplate>,
         "chase loop -5",
         {PropertyKind::LoopTime},
         ms(-5),
         1000u},
        {make<RainbowChasePresetTemplate>,
         "chase loop 45000",
         {PropertyKind::LoopTime},
         ms(45000),
         45000u},
        {make<RainbowChasePresetTemplate>, "chase direction 1", {PropertyKind::Direction}, 1u, 1u},
        {make<RainbowChasePresetTemplate>, "chase direction 7", {PropertyKind::Direction}, 7u, 1u},
        {make<RainbowHaloPresetTemplate>,
         "halo loop 500",
         {PropertyKind::LoopTime},
         ms(500),
         1000u},
        {make<RainbowHaloPresetTemplate>,
         "halo loop 4000000",
         {PropertyKind::LoopTime},
         ms(4000000),
         3600000u},
        {make<RainbowHaloPresetTemplate>, "halo loop -1", {PropertyKind::LoopTime}, ms(-1), 1000u},
        {make<RainbowHaloPresetTemplate>, "halo direction 3", {PropertyKind::Direction}, 3u, 1u},
        {make<RainbowPresetTemplate>,
         "rainbow colour 5",
         {PropertyKind::Colour, 5},
         rgb(4, 5, 6),
         rgb(4, 5, 6)},
        {make<RainbowPresetTemplate>, "rainbow loop 500", {PropertyKind::LoopTime}, ms(500), 1000u},
        {make<RainbowPresetTemplate>,
         "rainbow loop 4000000",
         {PropertyKind::LoopTime},
         ms(4000000),
         3600000u},
        {make<RainbowPresetTemplate>, "rainbow loop -9", {PropertyKind::LoopTime}, ms(-9), 1000u},
        {make<RainbowWipePresetTemplate>,
         "wipe loop 500",
         {PropertyKind::LoopTime},
         ms(500),
         1000u},
        {make<RainbowWipePresetTemplate>,
         "wipe loop 4000000",
         {PropertyKind::LoopTime},
         ms(4000000),
         3600000u},
        {make<RainbowWipePresetTemplate>, "wipe loop -3", {PropertyKind::LoopTime}, ms(-3), 1000u},
        {make<RainbowWipePresetTemplate>, "wipe angle 90", {PropertyKind::Angle}, 90u, 90u},
        {make<RainbowWipePresetTemplate>, "wipe angle 0", {PropertyKind::Angle}, 0u, 0u},
        {make<RainbowWipePresetTemplate>, "wipe angle 359", {PropertyKind::Angle}, 359u, 359u},
        {make<RainbowWipePresetTemplate>, "wipe direction 1", {PropertyKind::Direction}, 1u, 1u},
        {make<RaindropsPresetTemplate>,
         "drops colour 0",
         {PropertyKind::Colour, 0},
         rgb(7, 8, 9),
         rgb(7, 8, 9)},
        {make<RaindropsPresetTemplate>,
         "drops colour 2",
         {PropertyKind::Colour, 2},
         rgb(7, 8, 9),
         rgb(7, 8, 9)},
        {make<RaindropsPresetTemplate>,
         "drops colour 3",
         {PropertyKind::Colour, 3},
         rgb(7, 8, 9),
         QVariant()},
        {make<RaindropsPresetTemplate>, "drops density 0.5", {PropertyKind::Density}, 0.5, 0.5},
        {make<RaindropsPresetTemplate>, "drops density 0", {PropertyKind::Density}, 0.0, 0.01},
        {make<RaindropsPresetTemplate>, "drops density 2", {PropertyKind::Density}, 2.0, 1.0},
        {make<RevolutionPresetTemplate>,
         "revolution colour 1",
         {PropertyKind::Colour, 1},
         rgb(1, 1, 1),
         rgb(1, 1, 1)},
        {make<RevolutionPresetTemplate>,
         "revolution colour 2",
         {PropertyKind::Colour, 2},
         rgb(1, 1, 1),
         QVariant()},
        {make<RevolutionPresetTemplate>,
         "revolution loop 500",
         {PropertyKind::LoopTime},
         ms(500),
         1000u},
        {make<RevolutionPresetTemplate>,
         "revolution loop 4000000",
         {PropertyKind::LoopTime},
         ms(4000000),
         3600000u},
        {make<RevolutionPresetTemplate>,
         "revolution loop -7",
         {PropertyKind::LoopTime},
         ms(-7),
         1000u},
        {make<RevolutionPresetTemplate>,
         "revolution fade 0.5",
         {PropertyKind::FadeFraction},
         0.5,
         0.5},
        {make<RevolutionPresetTemplate>,
         "revolution fade 1.5",
         {PropertyKind::FadeFraction},
         1.5,
         1.0},
        {make<RevolutionPresetTemplate>,
         "revolution fade -1",
         {PropertyKind::FadeFraction},
         -1.0,
         0.0},
        {make<RevolutionPresetTemplate>,
         "revolution repeat 3",
         {PropertyKind::RepeatCount},
         3u,
         3u},
        {make<RevolutionPresetTemplate>,
         "revolution rotation 1",
         {PropertyKind::RotationDirection},
         1u,
         1u},
        {make<RevolutionPresetTemplate>,
         "revolution rotation 2",
         {PropertyKind::RotationDirection},
         2u,
         0u},
    };
    for (const SetCase& c : cases) {
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
        instance->setValue(value, c.key, c.input);
        expectVariant(instance->getValue(value, c.key), c.expected, c.what);
    }
}

struct StoredCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant input;
    std::function<void(PresetParameterValue&)> check;
};

TEST_F(RadioactiveToRevolutionTest, SetValuesStoreTheRecordFields)
{
    const StoredCase cases[] = {
        {make<RadioactiveDecayPresetTemplate>,
         "decay density 0.05",
         {PropertyKind::Density},
         0.05,
         [](PresetParameterValue& v) { EXPECT_EQ(recordOf<Wave2DParams>(v).pulseWidth, 10); }},
        {make<RadioactiveDecayPresetTemplate>,
         "decay density 3",
         {PropertyKind::Density},
         3.0,
         [](PresetParameterValue& v) { EXPECT_EQ(recordOf<Wave2DParams>(v).pulseWidth, 100); }},
        {make<RadioactiveDecayPresetTemplate>,
         "decay density 0.11",
         {PropertyKind::Density},
         0.11,
         [](PresetParameterValue& v) { EXPECT_EQ(recordOf<Wave2DParams>(v).pulseWidth, 11); }},
        {make<RainbowChasePresetTemplate>,
         "chase direction 5",
         {PropertyKind::Direction},
         5u,
         [](PresetParameterValue& v) { EXPECT_EQ(recordOf<RainbowParams>(v).direction, 1); }},
        {make<RainbowChasePresetTemplate>,
         "chase loop 500",
         {PropertyKind::LoopTime},
         ms(500),
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<RainbowParams>(v).period.periodOrCount, 1000u);
         }},
        {make<RainbowHaloPresetTemplate>,
         "halo direction 1",
         {PropertyKind::Direction},
         1u,
         [](PresetParameterValue& v) { EXPECT_EQ(recordOf<Rainbow2DParams>(v).direction, 1); }},
        {make<RainbowPresetTemplate>,
         "rainbow colour 3",
         {PropertyKind::Colour, 3},
         QVariant::fromValue(RGBData(1, 2, 3, 4, 5, 6)),
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<RainbowParams>(v).colour, RGBData(1, 2, 3, 4, 5, 6));
         }},
        {make<RainbowWipePresetTemplate>,
         "wipe angle 90",
         {PropertyKind::Angle},
         90u,
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Rainbow2DParams>(v).contour.angle(), 270);
         }},
        {make<RainbowWipePresetTemplate>,
         "wipe angle 0",
         {PropertyKind::Angle},
         0u,
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Rainbow2DParams>(v).contour.angle(), 360);
         }},
        {make<RainbowWipePresetTemplate>,
         "wipe angle 359",
         {PropertyKind::Angle},
         359u,
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Rainbow2DParams>(v).contour.angle(), 1);
         }},
        {make<RainbowWipePresetTemplate>,
         "wipe angle 400",
         {PropertyKind::Angle},
         400u,
         [](PresetParameterValue& v) {
             // 360 - 400 modulo 65536.
             EXPECT_EQ(recordOf<Rainbow2DParams>(v).contour.angle(), 65496);
         }},
        {make<RaindropsPresetTemplate>,
         "drops density 1",
         {PropertyKind::Density},
         1.0,
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<RippleParams>(v).period.periodOrCount, 10000u);
         }},
        {make<RaindropsPresetTemplate>,
         "drops density 0.01",
         {PropertyKind::Density},
         0.01,
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<RippleParams>(v).period.periodOrCount, 109000u);
         }},
        {make<RaindropsPresetTemplate>,
         "drops density 0",
         {PropertyKind::Density},
         0.0,
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<RippleParams>(v).period.periodOrCount, 109000u);
         }},
        {make<RaindropsPresetTemplate>,
         "drops density 0.5",
         {PropertyKind::Density},
         0.5,
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<RippleParams>(v).period.periodOrCount, 60000u);
         }},
        {make<RaindropsPresetTemplate>,
         "drops colour 0",
         {PropertyKind::Colour, 0},
         rgb(1, 2, 3),
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<RippleParams>(v).colour, RGBData::fromRgb(1, 2, 3));
             EXPECT_EQ(recordOf<RippleParams>(v).gradient.getPoints().size(), 2u);
         }},
        {make<RaindropsPresetTemplate>,
         "drops colour 1",
         {PropertyKind::Colour, 1},
         rgb(1, 2, 3),
         [](PresetParameterValue& v) {
             const auto& points = recordOf<RippleParams>(v).gradient.getPoints();
             ASSERT_EQ(points.size(), 2u);
             EXPECT_EQ(points.at(24192).colour, RGBData::fromRgb(1, 2, 3));
             EXPECT_EQ(points.at(49371).colour, RGBData::fromRgb(34, 123, 229));
         }},
        {make<RaindropsPresetTemplate>,
         "drops incomplete colour 2",
         {PropertyKind::Colour, 2},
         QVariant::fromValue(RGBData(1, 2, 3, 255, 128, RGBData::RedBit)),
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<RippleParams>(v).gradient.getPoints().at(49371).colour,
                       RGBData::fromRgb(34, 123, 229));
         }},
        {make<RevolutionPresetTemplate>,
         "revolution fade 0.5",
         {PropertyKind::FadeFraction},
         0.5,
         [](PresetParameterValue& v) { EXPECT_EQ(recordOf<Chase2DParams>(v).fadeTime, 2500); }},
        {make<RevolutionPresetTemplate>,
         "revolution repeat 3",
         {PropertyKind::RepeatCount},
         3u,
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Chase2DParams>(v).contour.repeatCount(), 196608u);
         }},
        {make<RevolutionPresetTemplate>,
         "revolution rotation 1",
         {PropertyKind::RotationDirection},
         1u,
         [](PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Chase2DParams>(v).reverseDirection, 1);
         }},
        {make<RevolutionPresetTemplate>,
         "revolution colour 2",
         {PropertyKind::Colour, 2},
         rgb(1, 2, 3),
         [](PresetParameterValue& v) { EXPECT_EQ(recordOf<Chase2DParams>(v).colours.size(), 2u); }},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
        instance->setValue(value, c.key, c.input);
        c.check(value);
    }
}

// The background keeps red, green, blue and alpha and follows the colour's temperature.
TEST_F(RadioactiveToRevolutionTest, RadioactiveDecayBackgroundTakesTheColourTemperature)
{
    PresetParameterValue value;
    const auto instance = initialised(make<RadioactiveDecayPresetTemplate>, value);
    auto& record = recordOf<Wave2DParams>(value);
    record.backgroundColour.mask = RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit;
    const RGBData colour(200, 100, 50, 255, 40, RGBData::AllChannels);
    instance->setValue(value, {PropertyKind::Colour, 2}, QVariant::fromValue(colour));
    EXPECT_EQ(record.topColour, colour);
    EXPECT_EQ(record.backgroundColour, RGBData(0, 0, 10, 255, 40,
                                               RGBData::RedBit | RGBData::GreenBit |
                                                   RGBData::BlueBit | RGBData::TemperatureBit));

    PresetTest::FixedRandomSource source(8);
    instance->randomise(value);
    EXPECT_EQ(record.backgroundColour.temperature, record.topColour.temperature);
    EXPECT_EQ(record.backgroundColour.red, 0);
    EXPECT_EQ(record.backgroundColour.blue, 10);
}

TEST_F(RadioactiveToRevolutionTest, RevolutionFadeFollowsHalfTheLoop)
{
    PresetParameterValue value;
    const auto instance = initialised(make<RevolutionPresetTemplate>, value);
    auto& record = recordOf<Chase2DParams>(value);
    instance->setValue(value, {PropertyKind::FadeFraction}, 0.5);
    EXPECT_EQ(record.fadeTime, 2500);
    instance->setValue(value, {PropertyKind::LoopTime}, ms(20000));
    EXPECT_EQ(record.fadeTime, 5000);
    // An odd loop halves in whole milliseconds: 3001 div 2 = 1500, x 0.5.
    instance->setValue(value, {PropertyKind::LoopTime}, ms(3001));
    EXPECT_EQ(record.fadeTime, 750);

    // A sync re-derives the fraction from the record: 750 / 1500.5.
    instance->syncState(value);
    EXPECT_NEAR(instance->getValue(value, {PropertyKind::FadeFraction}).toDouble(), 750.0 / 1500.5,
                1e-12);

    // Another instance keeps its own fraction.
    PresetParameterValue other;
    const auto second = initialised(make<RevolutionPresetTemplate>, other);
    second->setValue(other, {PropertyKind::FadeFraction}, 1.0);
    EXPECT_NEAR(instance->getValue(value, {PropertyKind::FadeFraction}).toDouble(), 750.0 / 1500.5,
                1e-12);
    EXPECT_EQ(recordOf<Chase2DParams>(other).fadeTime, 5000);
}

// A stored period of 0 gives no fraction to divide by: it reads 0, and edits stay finite.
TEST_F(RadioactiveToRevolutionTest, RevolutionWithoutAPeriodReadsNoFade)
{
    PresetParameterValue value;
    const auto instance = initialised(make<RevolutionPresetTemplate>, value);
    auto& record = recordOf<Chase2DParams>(value);
    record.period.periodOrCount = 0;
    record.fadeTime = 300;
    instance->syncState(value);
    EXPECT_EQ(instance->getValue(value, {PropertyKind::FadeFraction}).toDouble(), 0.0);
    instance->setValue(value, {PropertyKind::FadeFraction}, 0.5);
    EXPECT_EQ(record.fadeTime, 0);
    instance->setValue(value, {PropertyKind::LoopTime}, ms(4000));
    EXPECT_EQ(record.fadeTime, 1000);
}

TEST_F(RadioactiveToRevolutionTest, ShortStepListsReadInvalidAndAreNotWritten)
{
    PresetParameterValue value;
    const auto instance = initialised(make<RevolutionPresetTemplate>, value);
    auto& record = recordOf<Chase2DParams>(value);
    record.colours.resize(1);
    EXPECT_TRUE(instance->getValue(value, {PropertyKind::Colour, 0}).isValid());
    EXPECT_FALSE(instance->getValue(value, {PropertyKind::Colour, 1}).isValid());
    instance->setValue(value, {PropertyKind::Colour, 1}, rgb(1, 2, 3));
    EXPECT_EQ(record.colours.size(), 1u);
    PresetTest::FixedRandomSource source(3);
    instance->randomise(value);
    EXPECT_EQ(record.colours.size(), 1u);
    record.colours.clear();
    instance->randomise(value);
    EXPECT_TRUE(record.colours.empty());
    EXPECT_EQ(instance->getValue(value, {PropertyKind::ColourCount}), QVariant(2));
}

// Raindrops colours 1 and 2 stand for gradient points: a missing point is added, and a
// gradient without points reads black.
TEST_F(RadioactiveToRevolutionTest, RaindropsRestoresMissingGradientPoints)
{
    PresetParameterValue value;
    const auto instance = initialised(make<RaindropsPresetTemplate>, value);
    auto& record = recordOf<RippleParams>(value);
    record.gradient.clear();
    expectVariant(instance->getValue(value, {PropertyKind::Colour, 1}),
                  QVariant::fromValue(RGBData()), "empty");
    instance->setValue(value, {PropertyKind::Colour, 2}, rgb(9, 8, 7));
    ASSERT_EQ(record.gradient.getPoints().size(), 1u);
    EXPECT_EQ(record.gradient.getPoints().begin()->first, 49371);
    // One point colours the whole gradient.
    expectVariant(instance->getValue(value, {PropertyKind::Colour, 1}), rgb(9, 8, 7), "one");
    instance->setValue(value, {PropertyKind::Colour, 1}, rgb(1, 1, 1));
    EXPECT_EQ(record.gradient.getPoints().size(), 2u);
    // A period beyond 110000 reads a negative density; a set limits it again.
    record.period.periodOrCount = 210000;
    EXPECT_NEAR(instance->getValue(value, {PropertyKind::Density}).toDouble(), -1.0, 1e-12);
}

TEST_F(RadioactiveToRevolutionTest, UnknownKindsReadInvalidAndChangeNothing)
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

TEST_F(RadioactiveToRevolutionTest, ValuesThatDoNotConvertReadAsZeroOrBlack)
{
    // A number where a colour is wanted reads as black with only level and temperature set, a
    // colour where a number or time is wanted reads as 0; a boolean ignores it.
    PresetTest::expectValuesThatDoNotConvertReadAsZero(
        identities(),
        [this](Make make, PresetParameterValue& value) { return initialised(make, value); },
        valueBytes);
}

TEST_F(RadioactiveToRevolutionTest, EveryIconRendersAt64)
{
    for (const Identity& entry : identities()) {
        PresetParameterValue value;
        const auto instance = initialised(entry.make, value);
        const QIcon icon = instance->getIcon(value, QSize(64, 64));
        ASSERT_FALSE(icon.isNull()) << entry.className;
        EXPECT_EQ(icon.pixmap(64, 64).size(), QSize(64, 64)) << entry.className;
    }
}

// The invariants of each template's random choices over many draws of a fixed source, and that
// every allowed choice turns up.
TEST_F(RadioactiveToRevolutionTest, RandomChoicesStayWithinTheirRules)
{
    PresetTest::FixedRandomSource source(2026);
    std::set<std::uint16_t> widths;
    std::set<std::uint32_t> chaseLoops, haloLoops, rainbowLoops, wipeLoops, dropPeriods;
    std::set<unsigned> wipeAngles, chaseDirections, haloDirections, wipeDirections;
    std::set<std::int64_t> revolutionEighths;
    std::set<std::uint32_t> repeats;
    std::set<std::uint8_t> rotations;
    for (int round = 0; round < 1500; ++round) {
        {
            PresetParameterValue value;
            const auto instance = initialised(make<RadioactiveDecayPresetTemplate>, value);
            instance->randomise(value);
            const auto& r = recordOf<Wave2DParams>(value);
            widths.insert(r.pulseWidth);
            EXPECT_EQ(r.backgroundColour.temperature, r.topColour.temperature);
            EXPECT_EQ(r.topColour.mask, RGBData::AllChannels);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<RainbowChasePresetTemplate>, value);
            instance->randomise(value);
            chaseLoops.insert(recordOf<RainbowParams>(value).period.periodOrCount);
            chaseDirections.insert(recordOf<RainbowParams>(value).direction);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<RainbowHaloPresetTemplate>, value);
            instance->randomise(value);
            haloLoops.insert(recordOf<Rainbow2DParams>(value).period.periodOrCount);
            haloDirections.insert(recordOf<Rainbow2DParams>(value).direction);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<RainbowPresetTemplate>, value);
            instance->setValue(value, {PropertyKind::Colour}, rgb(10, 20, 30));
            instance->randomise(value);
            rainbowLoops.insert(recordOf<RainbowParams>(value).period.periodOrCount);
            EXPECT_EQ(recordOf<RainbowParams>(value).colour, RGBData::fromRgb(10, 20, 30));
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<RainbowWipePresetTemplate>, value);
            instance->randomise(value);
            wipeLoops.insert(recordOf<Rainbow2DParams>(value).period.periodOrCount);
            wipeAngles.insert(recordOf<Rainbow2DParams>(value).contour.angle());
            wipeDirections.insert(recordOf<Rainbow2DParams>(value).direction);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<RaindropsPresetTemplate>, value);
            const QByteArray gradient = StreamBytes::writeBytes(
                [&](OutStream& out) { recordOf<RippleParams>(value).gradient.write(out); });
            instance->randomise(value);
            dropPeriods.insert(recordOf<RippleParams>(value).period.periodOrCount);
            EXPECT_EQ(recordOf<RippleParams>(value).colour, RGBData::fromRgb(32, 70, 218));
            EXPECT_EQ(StreamBytes::writeBytes([&](OutStream& out) {
                          recordOf<RippleParams>(value).gradient.write(out);
                      }),
                      gradient);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<RevolutionPresetTemplate>, value);
            instance->randomise(value);
            const auto& r = recordOf<Chase2DParams>(value);
            ASSERT_EQ(r.colours.size(), 2u);
            const double f = instance->getValue(value, {PropertyKind::FadeFraction}).toDouble();
            EXPECT_EQ(f * 8, std::trunc(f * 8)) << f;
            revolutionEighths.insert(std::int64_t(f * 8));
            EXPECT_EQ(r.fadeTime, std::int32_t(double(r.period.periodOrCount / 2) * f));
            EXPECT_EQ(r.period.periodOrCount % 1000, 0u);
            EXPECT_LE(r.period.periodOrCount, 60000u);
            EXPECT_EQ(r.contour.repeatCount() & 0xFFFF, 0u);
            repeats.insert(r.contour.repeatCount() >> 16);
            rotations.insert(r.reverseDirection);
        }
    }
    // i / 20 for i = 2..20 in percent: 10 to 100 in fives.
    std::set<std::uint16_t> expectedWidths;
    for (std::uint16_t w = 10; w <= 100; w += 5)
        expectedWidths.insert(w);
    EXPECT_EQ(widths, expectedWidths);
    const auto thousands = [](int from, int to) {
        std::set<std::uint32_t> loops;
        for (int s = from; s <= to; ++s)
            loops.insert(std::uint32_t(1000 * s));
        return loops;
    };
    EXPECT_EQ(chaseLoops, thousands(1, 60));
    EXPECT_EQ(haloLoops, thousands(1, 120));
    EXPECT_EQ(rainbowLoops, thousands(1, 120));
    EXPECT_EQ(wipeLoops, thousands(1, 120));
    EXPECT_EQ(wipeAngles, (std::set<unsigned>{360, 315, 270, 225, 180, 135, 90, 45}));
    for (const auto* directions : {&chaseDirections, &haloDirections, &wipeDirections})
        EXPECT_EQ(*directions, (std::set<unsigned>{0, 1}));
    // trunc(110000 - 100000 i / 20) in doubles: 11 / 20 falls just short of 55000.
    const std::set<std::uint32_t> expectedPeriods = {
        10000, 15000, 20000, 25000, 30000, 35000, 40000, 45000, 50000, 54999,
        60000, 65000, 70000, 75000, 80000, 85000, 90000, 95000, 100000};
    EXPECT_EQ(dropPeriods, expectedPeriods);
    // Never 5/8, 6/8 or 7/8.
    EXPECT_EQ(revolutionEighths, (std::set<std::int64_t>{0, 1, 2, 3, 4, 8}));
    EXPECT_EQ(repeats, (std::set<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(rotations, (std::set<std::uint8_t>{0, 1}));
}

class RadioactiveToRevolutionRegistryTest : public PresetProjectTest
{
};

// The registry holds these templates in the table's order, named, tagged and with icons.
TEST_F(RadioactiveToRevolutionRegistryTest, TheRegistryHoldsTheseTemplatesInOrderWithIcons)
{
    int previous = -1;
    for (const Identity& identity : identities()) {
        SCOPED_TRACE(identity.className);
        const auto& entries = library->entries();
        int position = -1;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].uuid == QUuid(identity.uuid))
                position = int(i);
        }
        ASSERT_GE(position, 0);
        EXPECT_GT(position, previous);
        EXPECT_LE(position, identity.row);
        previous = position;
        const auto& entry = entries[std::size_t(position)];
        EXPECT_EQ(entry.name(), identity.displayName);
        EXPECT_EQ(entry.tags(), identity.categories);
        EXPECT_EQ(entry.elementType(), identity.type);
        EXPECT_FALSE(entry.icon().isNull());
    }
}

} // namespace
} // namespace RadioactiveToRevolution
