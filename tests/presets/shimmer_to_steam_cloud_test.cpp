// The built-in templates from "Shimmer" to "Steam Cloud": identities, defaults, reads after
// writes and their limits, stored record fields, random choices through a fixed random source,
// and icons. Expected values are worked out by hand from the templates' tables (random sets and
// the hsv colours by python3).
#include "preset_project_fixture.h"
#include "preset_test_support.h"

#include "support/stream_bytes.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/shimmer_preset_template.h"
#include "programming/presets/show_the_way_preset_template.h"
#include "programming/presets/single_chase_preset_template.h"
#include "programming/presets/single_colour_preset_template.h"
#include "programming/presets/single_halo_preset_template.h"
#include "programming/presets/single_wipe_preset_template.h"
#include "programming/presets/steam_cloud_preset_template.h"

#include "model/programming/preset_parameter_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace ShimmerToSteamCloud {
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

constexpr std::size_t colourRow = 1, discreteRow = 3, percentRow = 6, timeRow = 7, unsignedRow = 8;

const std::vector<Identity>& identities()
{
    static const std::vector<Identity> table = {
        identity<ShimmerPresetTemplate>("ShimmerPresetTemplate", "Shimmer", SparklePresetType,
                                        "{85513E28-D873-4C74-993D-A33D19CA23E9}",
                                        {"Abstract", "Noisy", "Organic", "Tunable White"},
                                        {{PropertyKind::Colour, colourRow},
                                         {PropertyKind::Speed, percentRow},
                                         {PropertyKind::Density, percentRow}}),
        identity<ShowTheWayPresetTemplate>(
            "ShowTheWayPresetTemplate", "Show The Way", Chase2DPresetType,
            "{096805BD-393A-48E0-97EF-B26907FC0AC5}", {"Abstract", "Geometric", "Tunable White"},
            {{PropertyKind::Colour, colourRow},
             {PropertyKind::FadeFraction, percentRow},
             {PropertyKind::Direction, discreteRow},
             {PropertyKind::Strength, percentRow}}),
        identity<SingleChasePresetTemplate>(
            "SingleChasePresetTemplate", "Single Chase", BurstPresetType,
            "{FCA139B7-307B-45C6-874B-B4C56E3F0F5F}", {"Basic", "Tunable White"},
            {{PropertyKind::Colour, colourRow},
             {PropertyKind::LoopTime, timeRow},
             {PropertyKind::Density, percentRow},
             {PropertyKind::Direction, discreteRow}}),
        identity<SingleColourPresetTemplate>(
            "SingleColourPresetTemplate", "Single Colour", ColourPresetType,
            "{136F71D0-A483-4705-AF41-3803608DECF8}",
            {"Basic", "Static", "Tunable White", "Uniform"}, {{PropertyKind::Colour, colourRow}}),
        identity<SingleHaloPresetTemplate>(
            "SingleHaloPresetTemplate", "Single Halo", Burst2DPresetType,
            "{7A4E6C12-FE00-4853-9626-0E77EDE72F26}",
            {"Abstract", "Basic", "Halo", "Tunable White"},
            {{PropertyKind::Colour, colourRow}, {PropertyKind::LoopTime, timeRow}}),
        identity<SingleWipePresetTemplate>(
            "SingleWipePresetTemplate", "Single Wipe", Burst2DPresetType,
            "{84AA7D3B-4D20-4B7F-8754-56684EC96801}",
            {"Basic", "Linear", "Rotatable", "Tunable White", "Wipe"},
            {{PropertyKind::Colour, colourRow},
             {PropertyKind::LoopTime, timeRow},
             {PropertyKind::Angle, unsignedRow}}),
        identity<SteamCloudPresetTemplate>(
            "SteamCloudPresetTemplate", "Steam Cloud", RipplePresetType,
            "{A9FF3C17-B6DB-408D-BB54-A3ABF0DDE8FA}", {"Nature", "Organic"},
            {{PropertyKind::Colour, colourRow}, {PropertyKind::Density, percentRow}}),
    };
    return table;
}

class ShimmerToSteamCloudTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const Identity& entry : identities()) {
            const int row = PresetTemplates::builtInTemplateRow(entry.className);
            ids.emplace(QUuid(entry.uuid), PresetTemplates::PresetTemplateId(100 + row));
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

TEST_F(ShimmerToSteamCloudTest, IdentitiesFollowTheTable)
{
    // The seven rows follow each other in the table, after "Revolution".
    const int first = PresetTemplates::builtInTemplateRow("ShimmerPresetTemplate");
    EXPECT_EQ(first, PresetTemplates::builtInTemplateRow("RevolutionPresetTemplate") + 1);
    for (std::size_t i = 0; i < identities().size(); ++i) {
        const Identity& entry = identities()[i];
        SCOPED_TRACE(entry.className);
        const int row = PresetTemplates::builtInTemplateRow(entry.className);
        EXPECT_EQ(row, first + int(i));
        const auto instance = entry.make(library);
        EXPECT_EQ(instance->getId(), QUuid(entry.uuid));
        EXPECT_EQ(entry.name(), entry.displayName);
        EXPECT_EQ(entry.tags(), entry.categories);
        const auto& properties = instance->getProperties();
        ASSERT_EQ(properties.size(), entry.rows.size());
        for (std::size_t k = 0; k < properties.size(); ++k) {
            EXPECT_EQ(PresetTemplates::descriptorKey(properties[k]),
                      PropertyKey(entry.rows[k].first))
                << k;
            EXPECT_EQ(properties[k].index(), entry.rows[k].second) << k;
        }
        PresetParameterValue value;
        instance->initialiseValue(value);
        EXPECT_EQ(value.type(), entry.type);
        EXPECT_EQ(value.presetTemplateId(), 100 + row);
    }
}

TEST_F(ShimmerToSteamCloudTest, DescriptorRangesAndItemsFollowTheTables)
{
    PresetParameterValue value;
    const auto showTheWay = initialised(make<ShowTheWayPresetTemplate>, value);
    const auto& direction =
        std::get<PresetTemplates::DiscreteProperty>(showTheWay->getProperties()[2]);
    ASSERT_EQ(direction.items.size(), 4u);
    const std::pair<std::uint32_t, std::string> items[] = {
        {180, "Up"}, {0, "Down"}, {270, "Left"}, {90, "Right"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(direction.items[i].value, items[i].first) << i;
        EXPECT_EQ(std::string(direction.items[i].text), items[i].second) << i;
    }
    const auto chase = initialised(make<SingleChasePresetTemplate>, value);
    const auto& loop = std::get<PresetTemplates::TimeProperty>(chase->getProperties()[1]);
    EXPECT_EQ(loop.minimum, 1000);
    EXPECT_EQ(loop.maximum, 3600000);
    const auto wipe = initialised(make<SingleWipePresetTemplate>, value);
    const auto& angle =
        std::get<PresetTemplates::UnsignedIntegerProperty>(wipe->getProperties()[2]);
    EXPECT_EQ(angle.maximum, 359u);
    EXPECT_TRUE(angle.wrapping);
    const auto steam = initialised(make<SteamCloudPresetTemplate>, value);
    EXPECT_EQ(std::get<PresetTemplates::ColourProperty>(steam->getProperties()[0]).flags, 0u);
    EXPECT_EQ(std::get<PresetTemplates::ColourProperty>(chase->getProperties()[0]).flags, 1u);
}

struct ValueCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant expected;
};

TEST_F(ShimmerToSteamCloudTest, DefaultsReadAsTheTablesSay)
{
    const ValueCase cases[] = {
        {make<ShimmerPresetTemplate>, "shimmer colour 0", {PropertyKind::Colour, 0}, rgb(0, 0, 0)},
        {make<ShimmerPresetTemplate>,
         "shimmer colour 1",
         {PropertyKind::Colour, 1},
         rgb(255, 235, 185)},
        {make<ShimmerPresetTemplate>,
         "shimmer colour 5",
         {PropertyKind::Colour, 5},
         rgb(255, 235, 185)},
        // 50000 / 10000 = 5 hundredths.
        {make<ShimmerPresetTemplate>, "shimmer speed", {PropertyKind::Speed}, 0.05},
        {make<ShimmerPresetTemplate>,
         "shimmer density",
         {PropertyKind::Density},
         19660.0 / 65536.0},
        {make<ShimmerPresetTemplate>, "shimmer count", {PropertyKind::ColourCount}, 2},
        {make<ShowTheWayPresetTemplate>, "way colour 0", {PropertyKind::Colour, 0}, rgb(0, 0, 0)},
        {make<ShowTheWayPresetTemplate>,
         "way colour 1",
         {PropertyKind::Colour, 1},
         rgb(255, 255, 0)},
        {make<ShowTheWayPresetTemplate>, "way colour 2", {PropertyKind::Colour, 2}, QVariant()},
        // 100 / (1000 / 2).
        {make<ShowTheWayPresetTemplate>, "way fade", {PropertyKind::FadeFraction}, 0.2},
        {make<ShowTheWayPresetTemplate>, "way direction", {PropertyKind::Direction}, 90u},
        // (30 - 10) / 50.
        {make<ShowTheWayPresetTemplate>, "way strength", {PropertyKind::Strength}, 0.4},
        {make<ShowTheWayPresetTemplate>, "way count", {PropertyKind::ColourCount}, 2},
        {make<SingleChasePresetTemplate>,
         "single chase colour 0",
         {PropertyKind::Colour, 0},
         rgb(0, 0, 255)},
        {make<SingleChasePresetTemplate>,
         "single chase colour 1",
         {PropertyKind::Colour, 1},
         rgb(255, 255, 255)},
        {make<SingleChasePresetTemplate>,
         "single chase colour 7",
         {PropertyKind::Colour, 7},
         rgb(255, 255, 255)},
        {make<SingleChasePresetTemplate>, "single chase loop", {PropertyKind::LoopTime}, 10000u},
        {make<SingleChasePresetTemplate>, "single chase density", {PropertyKind::Density}, 1.0},
        {make<SingleChasePresetTemplate>, "single chase direction", {PropertyKind::Direction}, 0u},
        {make<SingleChasePresetTemplate>, "single chase count", {PropertyKind::ColourCount}, 2},
        {make<SingleColourPresetTemplate>,
         "single colour 0",
         {PropertyKind::Colour, 0},
         rgb(255, 0, 0)},
        {make<SingleColourPresetTemplate>,
         "single colour 4",
         {PropertyKind::Colour, 4},
         rgb(255, 0, 0)},
        {make<SingleColourPresetTemplate>, "single count", {PropertyKind::ColourCount}, 1},
        {make<SingleColourPresetTemplate>, "single loop", {PropertyKind::LoopTime}, QVariant()},
        {make<SingleHaloPresetTemplate>,
         "single halo colour 0",
         {PropertyKind::Colour, 0},
         rgb(0, 0, 255)},
        {make<SingleHaloPresetTemplate>,
         "single halo colour 1",
         {PropertyKind::Colour, 1},
         rgb(255, 255, 255)},
        {make<SingleHaloPresetTemplate>, "single halo loop", {PropertyKind::LoopTime}, 5000u},
        {make<SingleHaloPresetTemplate>, "single halo count", {PropertyKind::ColourCount}, 2},
        {make<SingleHaloPresetTemplate>, "single halo angle", {PropertyKind::Angle}, QVariant()},
        {make<SingleWipePresetTemplate>,
         "single wipe colour 0",
         {PropertyKind::Colour, 0},
         rgb(0, 0, 255)},
        {make<SingleWipePresetTemplate>, "single wipe loop", {PropertyKind::LoopTime}, 4000u},
        {make<SingleWipePresetTemplate>, "single wipe angle", {PropertyKind::Angle}, 360},
        {make<SingleWipePresetTemplate>, "single wipe count", {PropertyKind::ColourCount}, 2},
        {make<SteamCloudPresetTemplate>, "steam colour 0", {PropertyKind::Colour, 0}, rgb(0, 0, 0)},
        {make<SteamCloudPresetTemplate>,
         "steam colour 1",
         {PropertyKind::Colour, 1},
         rgb(124, 221, 255)},
        {make<SteamCloudPresetTemplate>,
         "steam colour 2",
         {PropertyKind::Colour, 2},
         rgb(0, 157, 211)},
        {make<SteamCloudPresetTemplate>, "steam colour 3", {PropertyKind::Colour, 3}, QVariant()},
        {make<SteamCloudPresetTemplate>, "steam density", {PropertyKind::Density}, 0.5},
        {make<SteamCloudPresetTemplate>, "steam count", {PropertyKind::ColourCount}, 3},
    };
    for (const ValueCase& c : cases) {
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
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

TEST_F(ShimmerToSteamCloudTest, DefaultsWriteTheRecordFields)
{
    PresetParameterValue value;
    initialised(make<ShimmerPresetTemplate>, value);
    const auto& sparkle = recordOf<SparkleParams>(value);
    EXPECT_EQ(sparkle.time, 10000);
    EXPECT_EQ(sparkle.density, 19660u);

    initialised(make<ShowTheWayPresetTemplate>, value);
    const auto& way = recordOf<Chase2DParams>(value);
    EXPECT_TRUE(way.period.periodMode);
    EXPECT_EQ(way.period.periodOrCount, 1000u);
    EXPECT_EQ(way.fadeTime, 100);
    EXPECT_EQ(way.playMode, 0);
    EXPECT_EQ(way.contour.type, 8);
    EXPECT_EQ(way.contour.angle(), 90);
    EXPECT_EQ(way.contour.secondValue(), 30);
    EXPECT_EQ(way.contour.repeatCount(), 65536u);
    EXPECT_EQ(way.reverseDirection, 0);

    initialised(make<SingleChasePresetTemplate>, value);
    const auto& burst = recordOf<BurstParams>(value);
    EXPECT_TRUE(burst.period.periodMode);
    EXPECT_EQ(burst.buddy, 1);
    EXPECT_EQ(burst.repeat, 1);
    EXPECT_EQ(burst.shape, 1);
    EXPECT_EQ(burst.mode, 0);
    EXPECT_EQ(burst.pulseWidthAbsolute, 0);
    EXPECT_EQ(burst.pulseWidth, 100);
    EXPECT_EQ(burst.pulseSpeed, 100);

    initialised(make<SingleColourPresetTemplate>, value);
    const auto& colour = recordOf<ColourParams>(value);
    EXPECT_TRUE(colour.period.periodMode);
    EXPECT_EQ(colour.period.periodOrCount, 1000u);
    EXPECT_EQ(colour.shape, 0);
    EXPECT_EQ(colour.value1, 128);
    EXPECT_EQ(colour.value2, 128);
    EXPECT_EQ(colour.value3, 0u);
    EXPECT_EQ(colour.flag, 0);
    EXPECT_EQ(colour.value4, 1);
    EXPECT_EQ(colour.value5, 1);

    initialised(make<SingleHaloPresetTemplate>, value);
    const auto& halo = recordOf<Burst2DParams>(value);
    EXPECT_EQ(halo.contour.type, 1);
    EXPECT_EQ(halo.contour.repeatCount(), 32768u);
    EXPECT_EQ(halo.pulseWidth, 200);
    EXPECT_EQ(halo.shape, 1);

    initialised(make<SingleWipePresetTemplate>, value);
    const auto& wipe = recordOf<Burst2DParams>(value);
    EXPECT_EQ(wipe.contour.type, 0);
    EXPECT_EQ(wipe.contour.angle(), 0);
    EXPECT_EQ(wipe.contour.repeatCount(), 65536u);
    EXPECT_EQ(wipe.period.periodOrCount, 4000u);

    initialised(make<SteamCloudPresetTemplate>, value);
    const auto& ripple = recordOf<RippleParams>(value);
    EXPECT_EQ(ripple.period.periodOrCount, 5000u);
    ASSERT_EQ(ripple.gradient.getPoints().size(), 2u);
    EXPECT_EQ(ripple.gradient.getPoints().begin()->first, 16383);
    EXPECT_EQ(ripple.gradient.getPoints().rbegin()->first, 65535);
    EXPECT_EQ(ripple.rippleLifetime, 4000);
    EXPECT_EQ(ripple.speed, 2.0f);
    EXPECT_EQ(ripple.width, 3);
    EXPECT_EQ(ripple.ripples, 50);
    EXPECT_EQ(ripple.positionSeed, 40685);
    EXPECT_EQ(ripple.antiAliasing, 1);
    EXPECT_EQ(ripple.rippleFade, 1);
    EXPECT_EQ(ripple.rippleType, 0);
    EXPECT_EQ(ripple.infinite, 1);
}

struct SetCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant input;
    QVariant expected;
    // The stored field, where the case checks one.
    std::function<std::int64_t(const PresetParameterValue&)> stored;
    std::int64_t expectedStored = 0;
};

std::int64_t sparklePeriod(const PresetParameterValue& v)
{
    return recordOf<SparkleParams>(v).time;
}
std::int64_t sparkleDensity(const PresetParameterValue& v)
{
    return recordOf<SparkleParams>(v).density;
}
std::int64_t chase2dFade(const PresetParameterValue& v)
{
    return recordOf<Chase2DParams>(v).fadeTime;
}
std::int64_t chase2dAngle(const PresetParameterValue& v)
{
    return recordOf<Chase2DParams>(v).contour.angle();
}
std::int64_t chase2dOffset(const PresetParameterValue& v)
{
    return recordOf<Chase2DParams>(v).contour.secondValue();
}
std::int64_t burstWidth(const PresetParameterValue& v)
{
    return recordOf<BurstParams>(v).pulseWidth;
}
std::int64_t burstBackwards(const PresetParameterValue& v)
{
    return recordOf<BurstParams>(v).mode;
}
std::int64_t burstLoop(const PresetParameterValue& v)
{
    return recordOf<BurstParams>(v).period.periodOrCount;
}
std::int64_t burst2dLoop(const PresetParameterValue& v)
{
    return recordOf<Burst2DParams>(v).period.periodOrCount;
}
std::int64_t burst2dAngle(const PresetParameterValue& v)
{
    return recordOf<Burst2DParams>(v).contour.angle();
}
std::int64_t rippleCount(const PresetParameterValue& v)
{
    return recordOf<RippleParams>(v).ripples;
}

TEST_F(ShimmerToSteamCloudTest, SetValuesReadBackAndStoreWithinTheirLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SetCase cases[] = {
        // Speed: 0.01 below 0.01, 1 above 1; period trunc(500 / s).
        {make<ShimmerPresetTemplate>,
         "shimmer speed 0.3",
         {PropertyKind::Speed},
         0.3,
         0.3,
         sparklePeriod,
         1666},
        {make<ShimmerPresetTemplate>,
         "shimmer speed 0",
         {PropertyKind::Speed},
         0.0,
         0.01,
         sparklePeriod,
         50000},
        {make<ShimmerPresetTemplate>,
         "shimmer speed NaN",
         {PropertyKind::Speed},
         nan,
         0.01,
         sparklePeriod,
         50000},
        {make<ShimmerPresetTemplate>,
         "shimmer speed 3",
         {PropertyKind::Speed},
         3.0,
         1.0,
         sparklePeriod,
         500},
        {make<ShimmerPresetTemplate>,
         "shimmer speed 0.07",
         {PropertyKind::Speed},
         0.07,
         0.07,
         sparklePeriod,
         7142},
        // Density in 16.16: 655 at 0.01 and below, 65536 above 1.
        {make<ShimmerPresetTemplate>,
         "shimmer density 0",
         {PropertyKind::Density},
         0.0,
         655.0 / 65536.0,
         sparkleDensity,
         655},
        {make<ShimmerPresetTemplate>,
         "shimmer density 0.01",
         {PropertyKind::Density},
         0.01,
         655.0 / 65536.0,
         sparkleDensity,
         655},
        {make<ShimmerPresetTemplate>,
         "shimmer density NaN",
         {PropertyKind::Density},
         nan,
         655.0 / 65536.0,
         sparkleDensity,
         655},
        {make<ShimmerPresetTemplate>,
         "shimmer density 0.5",
         {PropertyKind::Density},
         0.5,
         0.5,
         sparkleDensity,
         32768},
        {make<ShimmerPresetTemplate>,
         "shimmer density 0.3",
         {PropertyKind::Density},
         0.3,
         19660.0 / 65536.0,
         sparkleDensity,
         19660},
        {make<ShimmerPresetTemplate>,
         "shimmer density 1.5",
         {PropertyKind::Density},
         1.5,
         1.0,
         sparkleDensity,
         65536},
        {make<ShimmerPresetTemplate>,
         "shimmer density 1",
         {PropertyKind::Density},
         1.0,
         1.0,
         sparkleDensity,
         65536},
        // Fade of one step of 1000 div 2 = 500 ms.
        {make<ShowTheWayPresetTemplate>,
         "way fade 0.5",
         {PropertyKind::FadeFraction},
         0.5,
         0.5,
         chase2dFade,
         250},
        {make<ShowTheWayPresetTemplate>,
         "way fade 1.7",
         {PropertyKind::FadeFraction},
         1.7,
         1.0,
         chase2dFade,
         500},
        {make<ShowTheWayPresetTemplate>,
         "way fade -1",
         {PropertyKind::FadeFraction},
         -1.0,
         0.0,
         chase2dFade,
         0},
        {make<ShowTheWayPresetTemplate>,
         "way fade NaN",
         {PropertyKind::FadeFraction},
         nan,
         0.0,
         chase2dFade,
         0},
        {make<ShowTheWayPresetTemplate>,
         "way up",
         {PropertyKind::Direction},
         180u,
         180u,
         chase2dAngle,
         180},
        {make<ShowTheWayPresetTemplate>,
         "way 45 kept",
         {PropertyKind::Direction},
         45u,
         45u,
         chase2dAngle,
         45},
        {make<ShowTheWayPresetTemplate>,
         "way 70000 low bits",
         {PropertyKind::Direction},
         70000u,
         4464u,
         chase2dAngle,
         4464},
        {make<ShowTheWayPresetTemplate>,
         "way strength 1",
         {PropertyKind::Strength},
         1.0,
         1.0,
         chase2dOffset,
         60},
        {make<ShowTheWayPresetTemplate>,
         "way strength 0",
         {PropertyKind::Strength},
         0.0,
         0.0,
         chase2dOffset,
         10},
        {make<ShowTheWayPresetTemplate>,
         "way strength 0.5",
         {PropertyKind::Strength},
         0.5,
         0.5,
         chase2dOffset,
         35},
        // Not limited to 0..1, but kept within the signed 16-bit field.
        {make<ShowTheWayPresetTemplate>,
         "way strength 2",
         {PropertyKind::Strength},
         2.0,
         2.0,
         chase2dOffset,
         110},
        {make<ShowTheWayPresetTemplate>,
         "way strength 1000",
         {PropertyKind::Strength},
         1000.0,
         (32767.0 - 10.0) / 50.0,
         chase2dOffset,
         32767},
        {make<ShowTheWayPresetTemplate>,
         "way strength -1000",
         {PropertyKind::Strength},
         -1000.0,
         (-32768.0 - 10.0) / 50.0,
         chase2dOffset,
         -32768},
        {make<ShowTheWayPresetTemplate>,
         "way colour 1",
         {PropertyKind::Colour, 1},
         rgb(1, 2, 3),
         rgb(1, 2, 3)},
        {make<ShowTheWayPresetTemplate>,
         "way colour 2",
         {PropertyKind::Colour, 2},
         rgb(1, 2, 3),
         QVariant()},
        // Pulse width: 1 below 0.01, else trunc(min(value, 1) x 100).
        {make<SingleChasePresetTemplate>,
         "single chase density 0",
         {PropertyKind::Density},
         0.0,
         0.01,
         burstWidth,
         1},
        {make<SingleChasePresetTemplate>,
         "single chase density 0.005",
         {PropertyKind::Density},
         0.005,
         0.01,
         burstWidth,
         1},
        {make<SingleChasePresetTemplate>,
         "single chase density NaN",
         {PropertyKind::Density},
         nan,
         0.01,
         burstWidth,
         1},
        {make<SingleChasePresetTemplate>,
         "single chase density 2",
         {PropertyKind::Density},
         2.0,
         1.0,
         burstWidth,
         100},
        {make<SingleChasePresetTemplate>,
         "single chase density 0.5",
         {PropertyKind::Density},
         0.5,
         0.5,
         burstWidth,
         50},
        {make<SingleChasePresetTemplate>,
         "single chase backwards",
         {PropertyKind::Direction},
         3u,
         1u,
         burstBackwards,
         1},
        {make<SingleChasePresetTemplate>,
         "single chase forwards",
         {PropertyKind::Direction},
         0u,
         0u,
         burstBackwards,
         0},
        {make<SingleChasePresetTemplate>,
         "single chase 500 ms",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(500)),
         1000u,
         burstLoop,
         1000},
        {make<SingleChasePresetTemplate>,
         "single chase two hours",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(7200000)),
         3600000u,
         burstLoop,
         3600000},
        {make<SingleChasePresetTemplate>,
         "single chase negative",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(-5)),
         1000u,
         burstLoop,
         1000},
        {make<SingleChasePresetTemplate>,
         "single chase 45 s",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(45000)),
         45000u,
         burstLoop,
         45000},
        {make<SingleChasePresetTemplate>,
         "single chase colour 0",
         {PropertyKind::Colour, 0},
         rgb(9, 8, 7),
         rgb(9, 8, 7)},
        {make<SingleColourPresetTemplate>,
         "single colour 3",
         {PropertyKind::Colour, 3},
         rgb(9, 8, 7),
         rgb(9, 8, 7)},
        {make<SingleHaloPresetTemplate>,
         "single halo 500 ms",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(500)),
         1000u,
         burst2dLoop,
         1000},
        {make<SingleHaloPresetTemplate>,
         "single halo two hours",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(7200000)),
         3600000u,
         burst2dLoop,
         3600000},
        {make<SingleHaloPresetTemplate>,
         "single halo colour 2",
         {PropertyKind::Colour, 2},
         rgb(9, 8, 7),
         rgb(9, 8, 7)},
        {make<SingleWipePresetTemplate>,
         "single wipe 90 s",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(90000)),
         90000u,
         burst2dLoop,
         90000},
        // Shown 360 - stored; stored (360 - value) mod 65536.
        {make<SingleWipePresetTemplate>,
         "single wipe 359",
         {PropertyKind::Angle},
         359u,
         359,
         burst2dAngle,
         1},
        {make<SingleWipePresetTemplate>,
         "single wipe 0",
         {PropertyKind::Angle},
         0u,
         0,
         burst2dAngle,
         360},
        {make<SingleWipePresetTemplate>,
         "single wipe 45",
         {PropertyKind::Angle},
         45u,
         45,
         burst2dAngle,
         315},
        {make<SingleWipePresetTemplate>,
         "single wipe 400",
         {PropertyKind::Angle},
         400u,
         360 - 65496,
         burst2dAngle,
         65496},
        // Ripples: 1 at 0.01 and below, 100 above 1, else trunc(value x 100).
        {make<SteamCloudPresetTemplate>,
         "steam density 0.01",
         {PropertyKind::Density},
         0.01,
         0.01,
         rippleCount,
         1},
        {make<SteamCloudPresetTemplate>,
         "steam density 0",
         {PropertyKind::Density},
         0.0,
         0.01,
         rippleCount,
         1},
        {make<SteamCloudPresetTemplate>,
         "steam density -3",
         {PropertyKind::Density},
         -3.0,
         0.01,
         rippleCount,
         1},
        {make<SteamCloudPresetTemplate>,
         "steam density 0.5",
         {PropertyKind::Density},
         0.5,
         0.5,
         rippleCount,
         50},
        {make<SteamCloudPresetTemplate>,
         "steam density 1.5",
         {PropertyKind::Density},
         1.5,
         1.0,
         rippleCount,
         100},
        // 0.29 x 100 is 28.999999999999996 in doubles (python3).
        {make<SteamCloudPresetTemplate>,
         "steam density 0.29",
         {PropertyKind::Density},
         0.29,
         0.28,
         rippleCount,
         28},
        {make<SteamCloudPresetTemplate>,
         "steam colour 0",
         {PropertyKind::Colour, 0},
         rgb(9, 8, 7),
         rgb(9, 8, 7)},
        {make<SteamCloudPresetTemplate>,
         "steam colour 1",
         {PropertyKind::Colour, 1},
         rgb(9, 8, 7),
         rgb(9, 8, 7)},
        {make<SteamCloudPresetTemplate>,
         "steam colour 2",
         {PropertyKind::Colour, 2},
         rgb(9, 8, 7),
         rgb(9, 8, 7)},
        {make<SteamCloudPresetTemplate>,
         "steam colour 3",
         {PropertyKind::Colour, 3},
         rgb(9, 8, 7),
         QVariant()},
    };
    for (const SetCase& c : cases) {
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
        instance->setValue(value, c.key, c.input);
        expectVariant(instance->getValue(value, c.key), c.expected, c.what);
        if (c.stored)
            EXPECT_EQ(c.stored(value), c.expectedStored) << c.what;
    }
}

TEST_F(ShimmerToSteamCloudTest, CachedValuesAreDerivedAgainFromTheRecord)
{
    PresetParameterValue value;
    const auto shimmer = initialised(make<ShimmerPresetTemplate>, value);
    shimmer->setValue(value, {PropertyKind::Speed}, 0.3);
    // 50000 / 1666 = 30.012..., so 30 hundredths.
    const auto other = make<ShimmerPresetTemplate>(library);
    other->syncState(value);
    EXPECT_NEAR(other->getValue(value, {PropertyKind::Speed}).toDouble(), 0.3, 1e-12);
    // 50000 / 7142 = 7.0008..., 50000 / 600 = 83.33...
    value.recordAs<SparkleParams>()->time = 600;
    other->syncState(value);
    EXPECT_NEAR(other->getValue(value, {PropertyKind::Speed}).toDouble(), 0.83, 1e-12);
    // 50000 / 40000 = 1.25 rounds to 1; 50000 / 20000 = 2.5 rounds away from zero to 3.
    value.recordAs<SparkleParams>()->time = 40000;
    other->syncState(value);
    EXPECT_NEAR(other->getValue(value, {PropertyKind::Speed}).toDouble(), 0.01, 1e-12);
    value.recordAs<SparkleParams>()->time = 20000;
    other->syncState(value);
    EXPECT_NEAR(other->getValue(value, {PropertyKind::Speed}).toDouble(), 0.03, 1e-12);

    const auto way = initialised(make<ShowTheWayPresetTemplate>, value);
    way->setValue(value, {PropertyKind::FadeFraction}, 0.5);
    const auto otherWay = make<ShowTheWayPresetTemplate>(library);
    otherWay->syncState(value);
    EXPECT_NEAR(otherWay->getValue(value, {PropertyKind::FadeFraction}).toDouble(), 0.5, 1e-12);
    // 300 / (1000 / 2).
    value.recordAs<Chase2DParams>()->fadeTime = 300;
    otherWay->syncState(value);
    EXPECT_NEAR(otherWay->getValue(value, {PropertyKind::FadeFraction}).toDouble(), 0.6, 1e-12);
}

TEST_F(ShimmerToSteamCloudTest, ShimmerPeriodsThatAreNoDurationReadTheFastestSpeed)
{
    for (const std::int32_t period : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        PresetParameterValue value;
        const auto instance = initialised(make<ShimmerPresetTemplate>, value);
        value.recordAs<SparkleParams>()->time = period;
        instance->syncState(value);
        EXPECT_EQ(instance->getValue(value, {PropertyKind::Speed}).toDouble(), 1.0) << period;
    }
}

TEST_F(ShimmerToSteamCloudTest, ShowTheWayFadeIsZeroWhenTheCycleIsShorterThanTheColours)
{
    PresetParameterValue value;
    const auto instance = initialised(make<ShowTheWayPresetTemplate>, value);
    value.recordAs<Chase2DParams>()->period.periodOrCount = 1;
    instance->setValue(value, {PropertyKind::FadeFraction}, 0.5);
    EXPECT_EQ(value.recordAs<Chase2DParams>()->fadeTime, 0);
    instance->syncState(value);
    EXPECT_EQ(instance->getValue(value, {PropertyKind::FadeFraction}).toDouble(), 0.0);
}

TEST_F(ShimmerToSteamCloudTest, ShowTheWayWithAShortStoredListStaysInside)
{
    PresetTest::FixedRandomSource source(11);
    for (const std::size_t size : {0u, 1u}) {
        PresetParameterValue value;
        const auto instance = initialised(make<ShowTheWayPresetTemplate>, value);
        auto& record = *value.recordAs<Chase2DParams>();
        record.colours.resize(size);
        EXPECT_FALSE(instance->getValue(value, {PropertyKind::Colour, 1}).isValid());
        instance->setValue(value, {PropertyKind::Colour, 1}, rgb(1, 2, 3));
        instance->randomise(value);
        instance->syncState(value);
        EXPECT_EQ(value.recordAs<Chase2DParams>()->colours.size(), size);
    }
}

TEST_F(ShimmerToSteamCloudTest, SteamCloudGradientRowsFollowThePointRules)
{
    PresetParameterValue value;
    const auto instance = initialised(make<SteamCloudPresetTemplate>, value);
    // A partial colour copies whole into the background, but does not recolour an existing point.
    RGBData partial = RGBData::fromRgb(1, 2, 3);
    partial.mask = 3;
    instance->setValue(value, {PropertyKind::Colour, 0}, QVariant::fromValue(partial));
    EXPECT_EQ(value.recordAs<RippleParams>()->colour, partial);
    instance->setValue(value, {PropertyKind::Colour, 1}, QVariant::fromValue(partial));
    expectVariant(instance->getValue(value, {PropertyKind::Colour, 1}), rgb(124, 221, 255),
                  "partial point");
    // Without points, a set adds the point and a read does not throw.
    value.recordAs<RippleParams>()->gradient.clear();
    EXPECT_TRUE(instance->getValue(value, {PropertyKind::Colour, 2}).isValid());
    instance->setValue(value, {PropertyKind::Colour, 2}, rgb(5, 6, 7));
    const auto& points = value.recordAs<RippleParams>()->gradient.getPoints();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points.begin()->first, 65535);
    EXPECT_EQ(points.begin()->second.colour, RGBData::fromRgb(5, 6, 7));
    // One point answers its colour everywhere.
    expectVariant(instance->getValue(value, {PropertyKind::Colour, 1}), rgb(5, 6, 7), "one point");
}

TEST_F(ShimmerToSteamCloudTest, ColourSetsCopyThePartialMask)
{
    RGBData partial = RGBData::fromRgb(10, 20, 30);
    partial.mask = 5;
    partial.temperature = 7;
    const std::pair<Make, PropertyKey> rows[] = {
        {make<ShimmerPresetTemplate>, {PropertyKind::Colour, 1}},
        {make<ShowTheWayPresetTemplate>, {PropertyKind::Colour, 0}},
        {make<SingleChasePresetTemplate>, {PropertyKind::Colour, 1}},
        {make<SingleColourPresetTemplate>, {PropertyKind::Colour, 0}},
        {make<SingleHaloPresetTemplate>, {PropertyKind::Colour, 0}},
        {make<SingleWipePresetTemplate>, {PropertyKind::Colour, 1}},
    };
    for (const auto& [makeTemplate, key] : rows) {
        PresetParameterValue value;
        const auto instance = initialised(makeTemplate, value);
        instance->setValue(value, key, QVariant::fromValue(partial));
        EXPECT_EQ(instance->getValue(value, key).value<RGBData>(), partial);
    }
}

TEST_F(ShimmerToSteamCloudTest, UnknownKindsReadInvalidAndChangeNothing)
{
    for (const Identity& entry : identities()) {
        PresetParameterValue value;
        const auto instance = initialised(entry.make, value);
        const QByteArray before = valueBytes(value);
        for (const PropertyKey key :
             {PropertyKey(99, 0), PropertyKey(22, 0), PropertyKey(PropertyKind::Height),
              PropertyKey(PropertyKind::Scale)}) {
            EXPECT_FALSE(instance->getValue(value, key).isValid()) << entry.className;
            instance->setValue(value, key, 1u);
        }
        // ColourCount is read-only.
        instance->setValue(value, PropertyKey(PropertyKind::ColourCount), 5u);
        EXPECT_EQ(valueBytes(value), before) << entry.className;
    }
}

TEST_F(ShimmerToSteamCloudTest, ValuesThatDoNotConvertReadAsZeroOrBlack)
{
    // A number where a colour is wanted reads as black with only level and temperature set, a
    // colour where a number or time is wanted reads as 0; a boolean ignores it.
    PresetTest::expectValuesThatDoNotConvertReadAsZero(
        identities(),
        [this](Make make, PresetParameterValue& value) { return initialised(make, value); },
        valueBytes);
}

TEST_F(ShimmerToSteamCloudTest, EveryIconRendersAt64)
{
    for (const Identity& entry : identities()) {
        PresetParameterValue value;
        const auto instance = initialised(entry.make, value);
        const QIcon icon = instance->getIcon(value, QSize(64, 64));
        ASSERT_FALSE(icon.isNull()) << entry.className;
        EXPECT_EQ(icon.pixmap(64, 64).size(), QSize(64, 64)) << entry.className;
    }
}

// h and s are the first two outputs of the engine seeded with the source's first value, times
// 2^-32 in single precision; the colour by colorsys.hsv_to_rgb with trunc(255 x) (python3).
TEST_F(ShimmerToSteamCloudTest, SingleColourRandomiseIsTheHsvColourOfTwoOutputs)
{
    const std::pair<std::uint32_t, RGBData> cases[] = {
        {7, RGBData::fromRgb(255, 198, 170)},
        {2024, RGBData::fromRgb(243, 153, 255)},
    };
    for (const auto& [seed, expected] : cases) {
        PresetTest::FixedRandomSource source(seed);
        PresetParameterValue value;
        const auto instance = initialised(make<SingleColourPresetTemplate>, value);
        instance->randomise(value);
        const RGBData colour = value.recordAs<ColourParams>()->colour;
        EXPECT_EQ(colour, expected) << seed;
        EXPECT_EQ(colour.temperature, 128) << seed;
        EXPECT_EQ(colour.mask, 31) << seed;
    }
}

TEST_F(ShimmerToSteamCloudTest, RandomChoicesStayWithinTheirRules)
{
    PresetTest::FixedRandomSource source(4242);
    // trunc(500 / (i / 20)) and trunc(j / 20 x 65536) for i, j = 1..20 (python3).
    const std::set<std::int64_t> shimmerPeriods = {500,  526,  555,  588,  625,  666,  714,
                                                   769,  833,  909,  1000, 1111, 1250, 1428,
                                                   1666, 2000, 2500, 3333, 5000, 10000};
    const std::set<std::int64_t> shimmerDensities = {
        3276,  6553,  9830,  13107, 16384, 19660, 22937, 26214, 29491, 32768,
        36044, 39321, 42598, 45875, 49152, 52428, 55705, 58982, 62259, 65536};
    // Fades of a 500 ms step at 0, 1/8, 1/4, 3/8, 1/2 and 1.
    const std::set<std::int64_t> wayFades = {0, 62, 125, 187, 250, 500};
    const std::set<std::int64_t> wayAngles = {0, 90, 180, 270};
    const std::set<std::int64_t> wayOffsets = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};
    const std::set<std::int64_t> wipeAngles = {360, 315, 270, 225, 180, 135, 90, 45};
    std::set<std::int64_t> steamCounts;
    for (std::int64_t c = 10; c <= 100; c += 5)
        steamCounts.insert(c);
    for (int round = 0; round < 150; ++round) {
        {
            PresetParameterValue value;
            const auto instance = initialised(make<ShimmerPresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<SparkleParams>();
            EXPECT_EQ(shimmerPeriods.count(record.time), 1u) << record.time;
            EXPECT_EQ(shimmerDensities.count(record.density), 1u) << record.density;
            // The cached speed is the drawn one, i / 20.
            const double speed = instance->getValue(value, {PropertyKind::Speed}).toDouble();
            EXPECT_NEAR(speed * 20, std::round(speed * 20), 1e-9);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<ShowTheWayPresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<Chase2DParams>();
            EXPECT_EQ(record.colours.size(), 2u);
            EXPECT_EQ(wayFades.count(record.fadeTime), 1u) << record.fadeTime;
            EXPECT_EQ(wayAngles.count(record.contour.angle()), 1u);
            EXPECT_EQ(wayOffsets.count(record.contour.secondValue()), 1u);
            EXPECT_EQ(record.period.periodOrCount, 1000u);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<SingleChasePresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<BurstParams>();
            EXPECT_EQ(record.period.periodOrCount % 1000, 0u);
            EXPECT_GE(record.period.periodOrCount, 1000u);
            EXPECT_LE(record.period.periodOrCount, 30000u);
            EXPECT_GE(record.pulseWidth, 10);
            EXPECT_LE(record.pulseWidth, 100);
            EXPECT_LE(record.mode, 1);
        }
        for (const Make halo : {make<SingleHaloPresetTemplate>, make<SingleWipePresetTemplate>}) {
            PresetParameterValue value;
            const auto instance = initialised(halo, value);
            const std::uint16_t angleBefore = value.recordAs<Burst2DParams>()->contour.angle();
            instance->randomise(value);
            const auto& record = *value.recordAs<Burst2DParams>();
            EXPECT_EQ(record.period.periodOrCount % 1000, 0u);
            EXPECT_GE(record.period.periodOrCount, 1000u);
            EXPECT_LE(record.period.periodOrCount, 30000u);
            if (halo == make<SingleWipePresetTemplate>)
                EXPECT_EQ(wipeAngles.count(record.contour.angle()), 1u);
            else
                EXPECT_EQ(record.contour.angle(), angleBefore);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<SteamCloudPresetTemplate>, value);
            instance->randomise(value);
            const auto& record = *value.recordAs<RippleParams>();
            EXPECT_EQ(steamCounts.count(record.ripples), 1u) << record.ripples;
            // The colours are not randomised.
            EXPECT_EQ(record.colour, RGBData::fromRgb(0, 0, 0));
            EXPECT_EQ(record.gradient.colourAt(16383, false, nullptr),
                      RGBData::fromRgb(124, 221, 255));
        }
    }
}

// trunc(d / 100 x 100) in doubles for d = 10..100 (python3): 29 and 58 never come out, since 29
// gives 28 and 58 gives 57 (57 gives 56).
TEST_F(ShimmerToSteamCloudTest, SingleChaseRandomWidthIsTruncatedInDoubles)
{
    PresetTest::FixedRandomSource source(2718);
    std::set<int> widths;
    PresetParameterValue value;
    const auto instance = initialised(make<SingleChasePresetTemplate>, value);
    for (int i = 0; i < 3000; ++i) {
        instance->randomise(value);
        widths.insert(value.recordAs<BurstParams>()->pulseWidth);
    }
    std::set<int> expected;
    for (int d = 10; d <= 100; ++d) {
        if (d != 29 && d != 58)
            expected.insert(d);
    }
    EXPECT_EQ(widths, expected);
}

class ShimmerToSteamCloudRegistryTest : public PresetProjectTest
{
};

TEST_F(ShimmerToSteamCloudRegistryTest, TheRegistryHoldsTheseTemplatesInTableOrderWithIcons)
{
    std::vector<int> rows;
    for (const Identity& identity : identities()) {
        SCOPED_TRACE(identity.className);
        const auto& entries = library->entries();
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry.uuid == QUuid(identity.uuid);
        });
        ASSERT_NE(found, entries.end());
        rows.push_back(int(found - entries.begin()));
        EXPECT_EQ(found->name(), identity.displayName);
        EXPECT_EQ(found->tags(), identity.categories);
        EXPECT_EQ(found->elementType(), identity.type);
        EXPECT_FALSE(found->icon().isNull());
    }
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], rows[0] + int(i));
}

} // namespace
} // namespace ShimmerToSteamCloud
