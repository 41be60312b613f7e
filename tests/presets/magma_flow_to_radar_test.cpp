// The built-in templates from "Magma Flow" to "Radar": identities, defaults, reads after writes
// and their limits, stored record fields, random choices through a fixed random source, records
// that other templates wrote, and icons. Expected values are worked out by hand from the
// templates' tables (gradient positions trunc(c^p x 65535) with p = 2^(0.5 - x), by python3).
#include "preset_project_fixture.h"
#include "preset_test_support.h"

#include "support/stream_bytes.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/magma_flow_preset_template.h"
#include "programming/presets/nebula_preset_template.h"
#include "programming/presets/neo_preset_template.h"
#include "programming/presets/oscillate_preset_template.h"
#include "programming/presets/outbreak_preset_template.h"
#include "programming/presets/plasma_web_preset_template.h"
#include "programming/presets/radar_preset_template.h"

#include "model/programming/preset_parameter_value.h"

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <vector>

namespace MagmaFlowToRadar {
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

QByteArray bytesOf(const PresetParameterValue& value)
{
    return StreamBytes::writeBytes([&](OutStream& out) { value.write(out); });
}

// Same QVariant type and the same value (doubles to 1e-9).
void expectSame(const QVariant& actual, const QVariant& expected, const std::string& where)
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

template <class Record> const Record& storedRecord(const PresetParameterValue& value)
{
    const Record* record = value.recordAs<Record>();
    EXPECT_NE(record, nullptr);
    static const Record none;
    return record ? *record : none;
}

// Positions of the gradient's points in ascending order, with their colours.
std::vector<std::pair<std::uint16_t, RGBData>> pointsOf(const ColourGradient& gradient)
{
    std::vector<std::pair<std::uint16_t, RGBData>> points;
    for (const auto& point : gradient.getPoints())
        points.emplace_back(point.first, point.second.colour);
    return points;
}

std::vector<std::uint16_t> positionsOf(const ColourGradient& gradient)
{
    std::vector<std::uint16_t> positions;
    for (const auto& point : gradient.getPoints())
        positions.push_back(point.first);
    return positions;
}

struct Identity
{
    Make make;
    QString (*name)();
    QStringList (*tags)();
    const char* className;
    const char* displayName;
    int row;
    TimelineElType type;
    const char* uuid;
    QStringList categories;
    std::vector<std::pair<PropertyKind, std::size_t>> rows;
};

template <class T>
Identity identity(const char* className, const char* displayName, int row, TimelineElType type,
                  const char* uuid, QStringList categories,
                  std::vector<std::pair<PropertyKind, std::size_t>> rows)
{
    return {make<T>, T::getName, T::getTags, className,  displayName,
            row,     type,       uuid,       categories, std::move(rows)};
}

constexpr std::size_t colourAlternative = 1, discreteAlternative = 3, percentAlternative = 6,
                      timeAlternative = 7;

const std::vector<Identity>& identities()
{
    static const std::vector<Identity> table = {
        identity<MagmaFlowPresetTemplate>(
            "MagmaFlowPresetTemplate", "Magma Flow", 23, PerlinNoisePresetType,
            "{DF214CC0-B3C1-427C-9D63-4FC53901F346}", {"Fire", "Nature", "Organic"},
            {{PropertyKind::Strength, percentAlternative}}),
        identity<NebulaPresetTemplate>("NebulaPresetTemplate", "Nebula", 24, FlickerPresetType,
                                       "{6D5F2211-C02F-4D17-AE87-92627046F10E}",
                                       {"Nature", "Noisy", "Space"},
                                       {{PropertyKind::Colour, colourAlternative},
                                        {PropertyKind::Style, discreteAlternative}}),
        identity<NeoPresetTemplate>(
            "NeoPresetTemplate", "Neo", 25, PerlinNoisePresetType,
            "{1CCC954E-986B-4BA5-BB16-DC42FB63EBAC}", {"Abstract", "Vertical"},
            {{PropertyKind::Colour, colourAlternative}, {PropertyKind::Speed, percentAlternative}}),
        identity<OscillatePresetTemplate>("OscillatePresetTemplate", "Oscillate", 26,
                                          WavePresetType, "{746C7D05-A216-4811-805D-B1895E4930DA}",
                                          {"Basic", "Tunable White", "Uniform"},
                                          {{PropertyKind::Colour, colourAlternative},
                                           {PropertyKind::LoopTime, timeAlternative},
                                           {PropertyKind::Style, discreteAlternative}}),
        identity<OutbreakPresetTemplate>("OutbreakPresetTemplate", "Outbreak", 27,
                                         FirefliesPresetType,
                                         "{AC7FAD51-130E-41D8-9656-671885BB4AF3}", {"Abstract"},
                                         {{PropertyKind::Colour, colourAlternative},
                                          {PropertyKind::LoopTime, timeAlternative},
                                          {PropertyKind::Density, percentAlternative}}),
        identity<PlasmaWebPresetTemplate>(
            "PlasmaWebPresetTemplate", "Plasma Web", 28, PerlinNoisePresetType,
            "{D151AE10-BF09-4E8B-B0D7-88AA9DD5D6A6}", {"Abstract", "Organic"},
            {{PropertyKind::Colour, colourAlternative}, {PropertyKind::Speed, percentAlternative}}),
        identity<RadarPresetTemplate>("RadarPresetTemplate", "Radar", 29, Wave2DPresetType,
                                      "{803A0192-B801-4DFF-A794-46DD855F7498}",
                                      {"Abstract", "Geometric", "Rotating", "Tunable White"},
                                      {{PropertyKind::Colour, colourAlternative},
                                       {PropertyKind::LoopTime, timeAlternative},
                                       {PropertyKind::Density, percentAlternative},
                                       {PropertyKind::RotationDirection, discreteAlternative}}),
    };
    return table;
}

class MagmaFlowToRadarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const Identity& entry : identities())
            ids.emplace(QUuid(entry.uuid), PresetTemplates::PresetTemplateId(100 + entry.row));
        for (const Identity& entry : identities())
            library.addPresetTemplate(
                PresetTest::makeEntry<PresetTest::WaveTemplate>(QUuid(entry.uuid)));
        library.assignPresetTemplateIds(ids);
    }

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

TEST_F(MagmaFlowToRadarTest, IdentitiesFollowTheTable)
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
        EXPECT_EQ(value.presetTemplateId(), 100 + entry.row);
    }
}

struct ReadCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant expected;
};

TEST_F(MagmaFlowToRadarTest, DefaultsReadAsTheTablesSay)
{
    const ReadCase cases[] = {
        {make<MagmaFlowPresetTemplate>, "magma strength", {PropertyKind::Strength}, 0.5},
        {make<MagmaFlowPresetTemplate>, "magma colour", {PropertyKind::Colour}, QVariant()},
        {make<NebulaPresetTemplate>, "nebula colour", {PropertyKind::Colour}, rgb(170, 0, 255)},
        {make<NebulaPresetTemplate>,
         "nebula colour 5",
         {PropertyKind::Colour, 5},
         rgb(170, 0, 255)},
        {make<NebulaPresetTemplate>, "nebula style", {PropertyKind::Style}, 2u},
        {make<NebulaPresetTemplate>, "nebula count", {PropertyKind::ColourCount}, 1},
        {make<NeoPresetTemplate>, "neo colour", {PropertyKind::Colour}, rgb(0, 255, 0)},
        {make<NeoPresetTemplate>, "neo speed", {PropertyKind::Speed}, 0.5},
        {make<NeoPresetTemplate>, "neo count", {PropertyKind::ColourCount}, QVariant()},
        {make<OscillatePresetTemplate>,
         "oscillate colour 0",
         {PropertyKind::Colour, 0},
         rgb(255, 255, 0)},
        {make<OscillatePresetTemplate>,
         "oscillate colour 1",
         {PropertyKind::Colour, 1},
         rgb(255, 0, 0)},
        {make<OscillatePresetTemplate>,
         "oscillate colour 4",
         {PropertyKind::Colour, 4},
         rgb(255, 0, 0)},
        {make<OscillatePresetTemplate>, "oscillate loop", {PropertyKind::LoopTime}, 4000u},
        {make<OscillatePresetTemplate>, "oscillate style", {PropertyKind::Style}, 0u},
        {make<OscillatePresetTemplate>, "oscillate count", {PropertyKind::ColourCount}, 2},
        {make<OutbreakPresetTemplate>,
         "outbreak colour 0",
         {PropertyKind::Colour, 0},
         rgb(0, 0, 0)},
        {make<OutbreakPresetTemplate>,
         "outbreak colour 1",
         {PropertyKind::Colour, 1},
         rgb(255, 0, 0)},
        {make<OutbreakPresetTemplate>,
         "outbreak colour 2",
         {PropertyKind::Colour, 2},
         rgb(255, 128, 0)},
        {make<OutbreakPresetTemplate>, "outbreak colour 3", {PropertyKind::Colour, 3}, QVariant()},
        {make<OutbreakPresetTemplate>, "outbreak loop", {PropertyKind::LoopTime}, 2000u},
        {make<OutbreakPresetTemplate>, "outbreak density", {PropertyKind::Density}, 0.1},
        {make<OutbreakPresetTemplate>, "outbreak count", {PropertyKind::ColourCount}, 3},
        {make<PlasmaWebPresetTemplate>,
         "plasma centre",
         {PropertyKind::Colour, 0},
         rgb(0, 245, 255)},
        {make<PlasmaWebPresetTemplate>, "plasma inner", {PropertyKind::Colour, 1}, rgb(0, 0, 255)},
        {make<PlasmaWebPresetTemplate>, "plasma outer", {PropertyKind::Colour, 2}, rgb(0, 0, 101)},
        {make<PlasmaWebPresetTemplate>, "plasma colour 3", {PropertyKind::Colour, 3}, QVariant()},
        {make<PlasmaWebPresetTemplate>, "plasma speed", {PropertyKind::Speed}, 0.9},
        {make<PlasmaWebPresetTemplate>, "plasma count", {PropertyKind::ColourCount}, 3},
        {make<RadarPresetTemplate>, "radar background", {PropertyKind::Colour, 0}, rgb(0, 0, 0)},
        {make<RadarPresetTemplate>, "radar top", {PropertyKind::Colour, 1}, rgb(0, 255, 0)},
        {make<RadarPresetTemplate>, "radar loop", {PropertyKind::LoopTime}, 2000u},
        {make<RadarPresetTemplate>, "radar density", {PropertyKind::Density}, 0.25},
        {make<RadarPresetTemplate>, "radar direction", {PropertyKind::RotationDirection}, 0u},
        {make<RadarPresetTemplate>, "radar count", {PropertyKind::ColourCount}, 2},
    };
    for (const ReadCase& c : cases) {
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
        expectSame(instance->getValue(value, c.key), c.expected, c.what);
    }
}

TEST_F(MagmaFlowToRadarTest, DefaultRecordsHoldTheTablesFields)
{
    {
        PresetParameterValue value;
        const auto instance = initialised(make<MagmaFlowPresetTemplate>, value);
        const auto& record = storedRecord<PerlinNoiseParams>(value);
        EXPECT_EQ(record.period.periodOrCount, 60000u);
        EXPECT_TRUE(record.period.periodMode);
        EXPECT_EQ(record.xScale, 3.0f);
        EXPECT_EQ(record.rate, 70.0f);
        EXPECT_EQ(record.depth, 4);
        EXPECT_EQ(record.value1, 0);
        EXPECT_EQ(record.seed, 1);
        const std::vector<std::pair<std::uint16_t, RGBData>> expected = {
            {8085, RGBData::fromRgb(255, 255, 255)}, {12341, RGBData::fromRgb(255, 252, 198)},
            {17234, RGBData::fromRgb(255, 238, 54)}, {22341, RGBData::fromRgb(255, 158, 32)},
            {27734, RGBData::fromRgb(255, 0, 0)},    {32980, RGBData::fromRgb(0, 0, 0)},
            {37235, RGBData::fromRgb(0, 0, 0)},      {41916, RGBData::fromRgb(58, 46, 84)},
            {64471, RGBData::fromRgb(188, 165, 187)}};
        EXPECT_EQ(pointsOf(record.gradient), expected);
    }
    {
        PresetParameterValue value;
        const auto instance = initialised(make<NebulaPresetTemplate>, value);
        const auto& record = storedRecord<FlickerParams>(value);
        const std::vector<std::pair<std::uint16_t, RGBData>> expected = {
            {20119, RGBData::fromRgb(170, 0, 255)},
            {22085, RGBData::fromRgb(0, 0, 0)},
            {36503, RGBData::fromRgb(85, 0, 128)},
            {45416, RGBData::fromRgb(0, 0, 0)}};
        EXPECT_EQ(pointsOf(record.gradient), expected);
        EXPECT_EQ(record.time, 1200000);
        EXPECT_EQ(record.value1, 61851);
        EXPECT_EQ(record.value2, 114);
        EXPECT_EQ(record.value5, 198);
    }
    {
        PresetParameterValue value;
        const auto instance = initialised(make<NeoPresetTemplate>, value);
        const auto& record = storedRecord<PerlinNoiseParams>(value);
        const auto& gradient = record.gradient;
        EXPECT_EQ(gradient.getPosition(0), 0);
        EXPECT_EQ(gradient.getPosition(1), 32767);
        EXPECT_EQ(gradient.getPosition(2), 32768);
        EXPECT_EQ(gradient.getPosition(3), 65535);
        EXPECT_EQ(gradient.getPoint(2).colour, RGBData::fromRgb(0, 255, 0));
        EXPECT_EQ(gradient.getPoint(1).colour, RGBData::fromRgb(0, 40, 0));
        EXPECT_EQ(gradient.getPoint(3).colour, RGBData::fromRgb(0, 40, 0));
        EXPECT_EQ(record.period.periodOrCount, 80000u);
        EXPECT_EQ(record.xScale, -1.0f);
        EXPECT_EQ(record.yScale, 0.5f);
        EXPECT_EQ(record.value1, 1);
        EXPECT_EQ(record.seed, 33807);
    }
    {
        PresetParameterValue value;
        const auto instance = initialised(make<PlasmaWebPresetTemplate>, value);
        const auto& record = storedRecord<PerlinNoiseParams>(value);
        EXPECT_EQ(positionsOf(record.gradient),
                  (std::vector<std::uint16_t>{12341, 24681, 28937, 32768, 36598, 40854, 53194}));
        EXPECT_EQ(record.period.periodOrCount, 15000u);
        EXPECT_EQ(record.rate, 10.0f);
    }
    {
        PresetParameterValue value;
        const auto instance = initialised(make<RadarPresetTemplate>, value);
        const auto& record = storedRecord<Wave2DParams>(value);
        EXPECT_EQ(record.contour.type, 2);
        EXPECT_EQ(record.contour.angle(), 90);
        EXPECT_EQ(record.contour.repeatCount(), 65536u);
        EXPECT_EQ(record.contour.repeatStyle(), 2);
        EXPECT_EQ(record.shape, 6);
        EXPECT_EQ(record.pulseWidth, 25);
    }
}

struct WriteCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant input;
    QVariant expected;
};

TEST_F(MagmaFlowToRadarTest, SetValuesReadBackWithinTheirLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const WriteCase cases[] = {
        {make<MagmaFlowPresetTemplate>, "magma 0", {PropertyKind::Strength}, 0.0, 0.01},
        {make<MagmaFlowPresetTemplate>, "magma 0.25", {PropertyKind::Strength}, 0.25, 0.25},
        {make<MagmaFlowPresetTemplate>, "magma 1", {PropertyKind::Strength}, 1.0, 1.0},
        {make<MagmaFlowPresetTemplate>, "magma 4", {PropertyKind::Strength}, 4.0, 1.0},
        {make<MagmaFlowPresetTemplate>, "magma NaN", {PropertyKind::Strength}, nan, 0.01},
        {make<NebulaPresetTemplate>, "nebula style 0", {PropertyKind::Style}, 0u, 0u},
        {make<NebulaPresetTemplate>, "nebula style 1", {PropertyKind::Style}, 1u, 1u},
        {make<NebulaPresetTemplate>, "nebula style 3", {PropertyKind::Style}, 3u, 2u},
        {make<NebulaPresetTemplate>,
         "nebula colour",
         {PropertyKind::Colour, 3},
         rgb(10, 20, 30),
         rgb(10, 20, 30)},
        {make<NeoPresetTemplate>, "neo speed 0.01", {PropertyKind::Speed}, 0.01, 0.02},
        {make<NeoPresetTemplate>, "neo speed 0.3", {PropertyKind::Speed}, 0.3, 0.3},
        {make<NeoPresetTemplate>, "neo speed 2", {PropertyKind::Speed}, 2.0, 1.0},
        {make<NeoPresetTemplate>, "neo speed NaN", {PropertyKind::Speed}, nan, 0.02},
        {make<NeoPresetTemplate>, "neo colour", {PropertyKind::Colour}, rgb(9, 8, 7), rgb(9, 8, 7)},
        {make<OscillatePresetTemplate>,
         "oscillate 100 ms",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(100)),
         500u},
        {make<OscillatePresetTemplate>,
         "oscillate two hours",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(7200000)),
         3600000u},
        {make<OscillatePresetTemplate>,
         "oscillate -5 s",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(-5000)),
         500u},
        {make<OscillatePresetTemplate>, "oscillate snap", {PropertyKind::Style}, 1u, 1u},
        {make<OscillatePresetTemplate>, "oscillate ramp", {PropertyKind::Style}, 3u, 3u},
        {make<OscillatePresetTemplate>, "oscillate 4 ignored", {PropertyKind::Style}, 4u, 0u},
        {make<OscillatePresetTemplate>,
         "oscillate colour 0",
         {PropertyKind::Colour, 0},
         rgb(1, 2, 3),
         rgb(1, 2, 3)},
        {make<OutbreakPresetTemplate>,
         "outbreak density 0.29",
         {PropertyKind::Density},
         0.29,
         0.29},
        {make<OutbreakPresetTemplate>,
         "outbreak density 0.01",
         {PropertyKind::Density},
         0.01,
         0.01},
        {make<OutbreakPresetTemplate>,
         "outbreak density 70",
         {PropertyKind::Density},
         70.0,
         65.535},
        {make<OutbreakPresetTemplate>, "outbreak density -1", {PropertyKind::Density}, -1.0, 0.0},
        {make<OutbreakPresetTemplate>,
         "outbreak 10 min",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(600000)),
         300000u},
        {make<OutbreakPresetTemplate>,
         "outbreak 0",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(0)),
         1000u},
        {make<OutbreakPresetTemplate>,
         "outbreak colour 3",
         {PropertyKind::Colour, 3},
         rgb(1, 2, 3),
         QVariant()},
        {make<OutbreakPresetTemplate>,
         "outbreak colour 2",
         {PropertyKind::Colour, 2},
         rgb(1, 2, 3),
         rgb(1, 2, 3)},
        {make<PlasmaWebPresetTemplate>, "plasma speed 0", {PropertyKind::Speed}, 0.0, 0.02},
        {make<PlasmaWebPresetTemplate>, "plasma speed 1", {PropertyKind::Speed}, 1.0, 1.0},
        {make<PlasmaWebPresetTemplate>,
         "plasma colour 3",
         {PropertyKind::Colour, 3},
         rgb(1, 2, 3),
         QVariant()},
        {make<RadarPresetTemplate>, "radar density 0.29", {PropertyKind::Density}, 0.29, 0.28},
        {make<RadarPresetTemplate>, "radar density 1", {PropertyKind::Density}, 1.0, 1.0},
        {make<RadarPresetTemplate>,
         "radar 500 ms",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(500)),
         1000u},
        {make<RadarPresetTemplate>,
         "radar 90 min",
         {PropertyKind::LoopTime},
         QVariant::fromValue(milliseconds(5400000)),
         3600000u},
        {make<RadarPresetTemplate>, "radar 7", {PropertyKind::RotationDirection}, 7u, 1u},
        {make<RadarPresetTemplate>, "radar 0", {PropertyKind::RotationDirection}, 0u, 0u},
    };
    for (const WriteCase& c : cases) {
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
        instance->setValue(value, c.key, c.input);
        expectSame(instance->getValue(value, c.key), c.expected, c.what);
    }
}

struct FieldCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant input;
    std::function<void(const PresetParameterValue&)> check;
};

TEST_F(MagmaFlowToRadarTest, SetValuesStoreTheRecordFields)
{
    const FieldCase cases[] = {
        {make<MagmaFlowPresetTemplate>,
         "magma 0",
         {PropertyKind::Strength},
         0.0,
         [](const PresetParameterValue& v) {
             const auto& record = storedRecord<PerlinNoiseParams>(v);
             EXPECT_EQ(record.rate, 21.0f);
             EXPECT_EQ(positionsOf(record.gradient),
                       (std::vector<std::uint16_t>{3468, 6281, 10040, 14456, 19587, 24982, 29624,
                                                   34984, 64045}));
         }},
        {make<MagmaFlowPresetTemplate>,
         "magma 1",
         {PropertyKind::Strength},
         1.0,
         [](const PresetParameterValue& v) {
             const auto& record = storedRecord<PerlinNoiseParams>(v);
             EXPECT_EQ(record.rate, 120.0f);
             EXPECT_EQ(positionsOf(record.gradient),
                       (std::vector<std::uint16_t>{14923, 20124, 25485, 30619, 35677, 40327, 43940,
                                                   47778, 64780}));
         }},
        {make<NebulaPresetTemplate>,
         "nebula colour halves",
         {PropertyKind::Colour},
         rgb(170, 0, 255),
         [](const PresetParameterValue& v) {
             const auto& record = storedRecord<FlickerParams>(v);
             EXPECT_EQ(record.gradient.colourAt(36503, false, nullptr),
                       RGBData::fromRgb(85, 0, 128));
         }},
        {make<NebulaPresetTemplate>,
         "nebula colour 255 halves",
         {PropertyKind::Colour},
         rgb(255, 1, 3),
         [](const PresetParameterValue& v) {
             const auto& record = storedRecord<FlickerParams>(v);
             EXPECT_EQ(record.gradient.colourAt(20119, false, nullptr),
                       RGBData::fromRgb(255, 1, 3));
             EXPECT_EQ(record.gradient.colourAt(36503, false, nullptr),
                       RGBData::fromRgb(128, 1, 2));
         }},
        {make<NebulaPresetTemplate>,
         "nebula style cosmos",
         {PropertyKind::Style},
         1u,
         [](const PresetParameterValue& v) {
             const auto& record = storedRecord<FlickerParams>(v);
             EXPECT_EQ(record.time, 240000);
             EXPECT_EQ(record.value2, 107);
             EXPECT_EQ(record.value3, 130);
             EXPECT_EQ(record.value4, 0);
             EXPECT_EQ(record.value5, 89);
         }},
        {make<NeoPresetTemplate>,
         "neo white",
         {PropertyKind::Colour},
         rgb(255, 255, 255),
         [](const PresetParameterValue& v) {
             const auto& gradient = storedRecord<PerlinNoiseParams>(v).gradient;
             EXPECT_EQ(gradient.getPoint(0).colour, RGBData::fromRgb(255, 255, 255));
             EXPECT_EQ(gradient.getPoint(2).colour, RGBData::fromRgb(255, 255, 255));
             EXPECT_EQ(gradient.getPoint(1).colour, RGBData::fromRgb(40, 40, 40));
             EXPECT_EQ(gradient.getPoint(3).colour, RGBData::fromRgb(40, 40, 40));
         }},
        {make<NeoPresetTemplate>,
         "neo speed 0.01",
         {PropertyKind::Speed},
         0.01,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(storedRecord<PerlinNoiseParams>(v).period.periodOrCount, 128000u);
         }},
        {make<NeoPresetTemplate>,
         "neo speed 1",
         {PropertyKind::Speed},
         1.0,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(storedRecord<PerlinNoiseParams>(v).period.periodOrCount, 30000u);
         }},
        {make<OscillatePresetTemplate>,
         "oscillate bounce",
         {PropertyKind::Style},
         2u,
         [](const PresetParameterValue& v) { EXPECT_EQ(storedRecord<WaveParams>(v).shape, 4); }},
        {make<OscillatePresetTemplate>,
         "oscillate ramp",
         {PropertyKind::Style},
         3u,
         [](const PresetParameterValue& v) { EXPECT_EQ(storedRecord<WaveParams>(v).shape, 5); }},
        {make<OscillatePresetTemplate>,
         "oscillate top",
         {PropertyKind::Colour, 1},
         rgb(4, 5, 6),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(storedRecord<WaveParams>(v).colour1, RGBData::fromRgb(4, 5, 6));
             EXPECT_EQ(storedRecord<WaveParams>(v).colour0, RGBData::fromRgb(255, 255, 0));
         }},
        {make<OutbreakPresetTemplate>,
         "outbreak density 0.29",
         {PropertyKind::Density},
         0.29,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(storedRecord<FirefliesParams>(v).density, 290);
         }},
        {make<OutbreakPresetTemplate>,
         "outbreak density 66",
         {PropertyKind::Density},
         66.0,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(storedRecord<FirefliesParams>(v).density, 65535);
         }},
        {make<OutbreakPresetTemplate>,
         "outbreak colour 0",
         {PropertyKind::Colour, 0},
         rgb(9, 9, 9),
         [](const PresetParameterValue& v) {
             const auto& record = storedRecord<FirefliesParams>(v);
             EXPECT_EQ(record.thirdColour, RGBData::fromRgb(9, 9, 9));
             EXPECT_EQ(record.firstColour, RGBData::fromRgb(255, 0, 0));
             EXPECT_EQ(record.secondColour, RGBData::fromRgb(255, 128, 0));
         }},
        {make<OutbreakPresetTemplate>,
         "outbreak colour 7 ignored",
         {PropertyKind::Colour, 7},
         rgb(9, 9, 9),
         [](const PresetParameterValue& v) {
             const auto& record = storedRecord<FirefliesParams>(v);
             EXPECT_EQ(record.thirdColour, RGBData::fromRgb(0, 0, 0));
             EXPECT_EQ(record.real1, 1.0f);
             EXPECT_EQ(record.real2, 2.2f);
             EXPECT_EQ(record.word, 4000u);
             EXPECT_EQ(record.flag, 0);
             EXPECT_EQ(record.value1, 56750);
             EXPECT_EQ(record.density, 100);
         }},
        {make<PlasmaWebPresetTemplate>,
         "plasma speed 0.5",
         {PropertyKind::Speed},
         0.5,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(storedRecord<PerlinNoiseParams>(v).period.periodOrCount, 55000u);
         }},
        {make<PlasmaWebPresetTemplate>,
         "plasma speed 0.01",
         {PropertyKind::Speed},
         0.01,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(storedRecord<PerlinNoiseParams>(v).period.periodOrCount, 103000u);
         }},
        {make<RadarPresetTemplate>,
         "radar density 0.29",
         {PropertyKind::Density},
         0.29,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(storedRecord<Wave2DParams>(v).pulseWidth, 28);
         }},
        {make<RadarPresetTemplate>,
         "radar direction 7",
         {PropertyKind::RotationDirection},
         7u,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(storedRecord<Wave2DParams>(v).direction, 1);
         }},
        {make<RadarPresetTemplate>,
         "radar background",
         {PropertyKind::Colour, 0},
         rgb(7, 7, 7),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(storedRecord<Wave2DParams>(v).backgroundColour, RGBData::fromRgb(7, 7, 7));
             EXPECT_EQ(storedRecord<Wave2DParams>(v).topColour, RGBData::fromRgb(0, 255, 0));
         }},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
        instance->setValue(value, c.key, c.input);
        c.check(value);
    }
}

TEST_F(MagmaFlowToRadarTest, ColoursLackingRedGreenOrBlueAreCopiedUnchanged)
{
    const RGBData noBlue(170, 0, 255, 255, 128,
                         RGBData::RedBit | RGBData::GreenBit | RGBData::LevelBit |
                             RGBData::TemperatureBit);
    {
        // The incomplete colour does not recolour existing points.
        PresetParameterValue value;
        const auto instance = initialised(make<NebulaPresetTemplate>, value);
        instance->setValue(value, {PropertyKind::Colour}, rgb(10, 20, 30));
        instance->setValue(value, {PropertyKind::Colour}, QVariant::fromValue(noBlue));
        const auto& gradient = storedRecord<FlickerParams>(value).gradient;
        EXPECT_EQ(gradient.colourAt(20119, false, nullptr), RGBData::fromRgb(10, 20, 30));
        EXPECT_EQ(gradient.colourAt(36503, false, nullptr), RGBData::fromRgb(5, 10, 15));
    }
    {
        // A Nebula gradient without its points takes the incomplete colour unchanged at both.
        PresetParameterValue value;
        const auto instance = initialised(make<NebulaPresetTemplate>, value);
        value.recordAs<FlickerParams>()->gradient.clear();
        instance->setValue(value, {PropertyKind::Colour}, QVariant::fromValue(noBlue));
        const auto& gradient = storedRecord<FlickerParams>(value).gradient;
        ASSERT_EQ(gradient.getPoints().size(), 2u);
        EXPECT_EQ(gradient.getPoints().at(36503).colour.red,
                  gradient.getPoints().at(20119).colour.red);
    }
    {
        // Neo recolours its stops directly, so the incomplete colour is stored as given.
        PresetParameterValue value;
        const auto instance = initialised(make<NeoPresetTemplate>, value);
        instance->setValue(value, {PropertyKind::Colour}, QVariant::fromValue(noBlue));
        const auto& gradient = storedRecord<PerlinNoiseParams>(value).gradient;
        EXPECT_EQ(gradient.getPoint(1).colour, noBlue);
        EXPECT_EQ(gradient.getPoint(0).colour, noBlue);
    }
}

TEST_F(MagmaFlowToRadarTest, PlasmaWebColoursChangeOnlyTheirPoints)
{
    const std::vector<std::uint16_t> positions = {12341, 24681, 28937, 32768, 36598, 40854, 53194};
    const std::vector<std::pair<std::size_t, std::set<std::uint16_t>>> cases = {
        {0, {32768}}, {1, {28937, 36598}}, {2, {12341, 53194}}};
    for (const auto& c : cases) {
        PresetParameterValue value;
        const auto instance = initialised(make<PlasmaWebPresetTemplate>, value);
        const ColourGradient before = storedRecord<PerlinNoiseParams>(value).gradient;
        instance->setValue(value, PropertyKey(PropertyKind::Colour, c.first), rgb(1, 2, 3));
        const ColourGradient& after = storedRecord<PerlinNoiseParams>(value).gradient;
        EXPECT_EQ(positionsOf(after), positions);
        for (const std::uint16_t position : positions) {
            const RGBData expected = c.second.count(position)
                                         ? RGBData::fromRgb(1, 2, 3)
                                         : before.getPoints().at(position).colour;
            EXPECT_EQ(after.getPoints().at(position).colour, expected)
                << c.first << " " << position;
        }
    }
}

TEST_F(MagmaFlowToRadarTest, StoredCodesOutsideTheTablesReadInvalid)
{
    {
        PresetParameterValue value;
        const auto instance = initialised(make<OscillatePresetTemplate>, value);
        for (const std::uint16_t shape : {0, 2, 6, 60000}) {
            value.recordAs<WaveParams>()->shape = shape;
            EXPECT_FALSE(instance->getValue(value, {PropertyKind::Style}).isValid()) << shape;
        }
    }
    {
        PresetParameterValue value;
        const auto instance = initialised(make<NebulaPresetTemplate>, value);
        value.recordAs<FlickerParams>()->time = 1;
        EXPECT_FALSE(instance->getValue(value, {PropertyKind::Style}).isValid());
    }
}

// A type-207 record that another template wrote lacks Neo's stop ids.
TEST_F(MagmaFlowToRadarTest, NeoLeavesGradientsWithoutItsStopsAlone)
{
    for (const int points : {0, 1, 3}) {
        PresetParameterValue value;
        const auto instance = initialised(make<NeoPresetTemplate>, value);
        ColourGradient& gradient = value.recordAs<PerlinNoiseParams>()->gradient;
        gradient.clear();
        for (int i = 0; i < points; ++i)
            gradient.addPoint(std::uint16_t(1000 * i), RGBData::fromRgb(1, 1, 1));
        const QByteArray before = bytesOf(value);
        EXPECT_FALSE(instance->getValue(value, {PropertyKind::Colour}).isValid()) << points;
        EXPECT_NO_THROW(instance->setValue(value, {PropertyKind::Colour}, rgb(200, 0, 0)));
        EXPECT_EQ(bytesOf(value), before) << points;
        EXPECT_NO_THROW(instance->randomise(value));
        EXPECT_FALSE(instance->getIcon(value, QSize(64, 64)).isNull());
    }
}

// Gradients that other templates or old records left with one point or none.
TEST_F(MagmaFlowToRadarTest, ShortGradientsAreReadWrittenAndDrawnWithoutFailing)
{
    const std::vector<Identity> gradientTemplates = {identities()[0], identities()[1],
                                                     identities()[2], identities()[5]};
    for (const Identity& entry : gradientTemplates) {
        for (const int points : {0, 1}) {
            SCOPED_TRACE(std::string(entry.className) + " " + std::to_string(points));
            PresetParameterValue value;
            const auto instance = initialised(entry.make, value);
            ColourGradient* gradient = nullptr;
            if (auto* noise = value.recordAs<PerlinNoiseParams>())
                gradient = &noise->gradient;
            else if (auto* flicker = value.recordAs<FlickerParams>())
                gradient = &flicker->gradient;
            ASSERT_NE(gradient, nullptr);
            gradient->clear();
            if (points == 1)
                gradient->addPoint(500, RGBData::fromRgb(3, 4, 5));
            for (const auto& row : entry.rows)
                EXPECT_NO_THROW(instance->getValue(value, PropertyKey(row.first)));
            EXPECT_NO_THROW(instance->setValue(value, {PropertyKind::Colour, 1}, rgb(9, 9, 9)));
            EXPECT_NO_THROW(instance->randomise(value));
            EXPECT_EQ(instance->getIcon(value, QSize(64, 64)).pixmap(64, 64).size(), QSize(64, 64));
        }
    }
}

TEST_F(MagmaFlowToRadarTest, UnknownKindsReadInvalidAndChangeNothing)
{
    for (const Identity& entry : identities()) {
        PresetParameterValue value;
        const auto instance = initialised(entry.make, value);
        const QByteArray before = bytesOf(value);
        for (const PropertyKey key : {PropertyKey(99, 0), PropertyKey(PropertyKind::Height),
                                      PropertyKey(PropertyKind::Angle)}) {
            EXPECT_FALSE(instance->getValue(value, key).isValid()) << entry.className;
            instance->setValue(value, key, 1u);
        }
        EXPECT_EQ(bytesOf(value), before) << entry.className;
    }
}

TEST_F(MagmaFlowToRadarTest, ValuesThatDoNotConvertReadAsZeroOrBlack)
{
    // A number where a colour is wanted reads as black with only level and temperature set, a
    // colour where a number or time is wanted reads as 0; a boolean ignores it.
    PresetTest::expectValuesThatDoNotConvertReadAsZero(
        identities(),
        [this](Make make, PresetParameterValue& value) { return initialised(make, value); },
        bytesOf);
}

TEST_F(MagmaFlowToRadarTest, EveryIconRendersAt64)
{
    for (const Identity& entry : identities()) {
        PresetParameterValue value;
        const auto instance = initialised(entry.make, value);
        const QIcon icon = instance->getIcon(value, QSize(64, 64));
        ASSERT_FALSE(icon.isNull()) << entry.className;
        EXPECT_EQ(icon.pixmap(64, 64).size(), QSize(64, 64)) << entry.className;
    }
}

TEST_F(MagmaFlowToRadarTest, NebulaRandomiseAlwaysChangesAKnownStyle)
{
    PresetTest::FixedRandomSource source(5);
    for (unsigned style = 0; style < 3; ++style) {
        std::set<unsigned> seen;
        for (int i = 0; i < 60; ++i) {
            PresetParameterValue value;
            const auto instance = initialised(make<NebulaPresetTemplate>, value);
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
        const auto instance = initialised(make<NebulaPresetTemplate>, value);
        value.recordAs<FlickerParams>()->time = 7;
        instance->randomise(value);
        fromUnknown.insert(instance->getValue(value, {PropertyKind::Style}).toUInt());
    }
    EXPECT_EQ(fromUnknown, (std::set<unsigned>{0, 1, 2}));
}

// The invariants of each template's random choices over many draws of a fixed source.
TEST_F(MagmaFlowToRadarTest, RandomChoicesStayWithinTheirRules)
{
    PresetTest::FixedRandomSource source(77);
    // trunc(a - 100000 i / 20) in doubles for i = 2..20, by python3.
    auto periods = [](double a) {
        std::set<std::uint32_t> result;
        for (int i = 2; i <= 20; ++i)
            result.insert(std::uint32_t(a - 100000.0 * (double(i) / 20.0)));
        return result;
    };
    const std::set<std::uint32_t> neoPeriods = periods(130000), plasmaPeriods = periods(105000);
    std::set<float> magmaRates;
    std::set<std::uint16_t> oscillateShapes, radarWidths;
    std::set<std::uint32_t> oscillateLoops;
    std::set<std::uint16_t> outbreakDensities;
    int outbreakKinds[3] = {0, 0, 0};
    for (int round = 0; round < 200; ++round) {
        {
            PresetParameterValue value;
            const auto instance = initialised(make<MagmaFlowPresetTemplate>, value);
            instance->randomise(value);
            const auto& record = storedRecord<PerlinNoiseParams>(value);
            magmaRates.insert(record.rate);
            EXPECT_EQ(record.gradient.getPoints().size(), 9u);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<NeoPresetTemplate>, value);
            instance->randomise(value);
            const auto& record = storedRecord<PerlinNoiseParams>(value);
            EXPECT_EQ(neoPeriods.count(record.period.periodOrCount), 1u);
            EXPECT_EQ(record.gradient.getPoint(0).colour, record.gradient.getPoint(2).colour);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<OscillatePresetTemplate>, value);
            instance->randomise(value);
            const auto& record = storedRecord<WaveParams>(value);
            oscillateShapes.insert(record.shape);
            oscillateLoops.insert(record.period.periodOrCount);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<OutbreakPresetTemplate>, value);
            instance->randomise(value);
            const auto& record = storedRecord<FirefliesParams>(value);
            EXPECT_EQ(record.period.periodOrCount % 1000, 0u);
            EXPECT_GE(record.period.periodOrCount, 1000u);
            EXPECT_LE(record.period.periodOrCount, 120000u);
            outbreakDensities.insert(record.density);
            const RGBData& c0 = record.thirdColour;
            const RGBData& c1 = record.firstColour;
            const RGBData& c2 = record.secondColour;
            // The halfway colour: trunc(c0 + (c1 - c0) / 2), the exact half of c0 + c1 being
            // positive, is (c0 + c1) div 2.
            auto half = [](int a, int b) { return std::uint8_t((a + b) / 2); };
            const RGBData mix(half(c0.red, c1.red), half(c0.green, c1.green),
                              half(c0.blue, c1.blue), half(c0.level, c1.level),
                              half(c0.temperature, c1.temperature), 31);
            if (c2 == c1) {
                ++outbreakKinds[2];
            } else if (c2 == mix) {
                ++outbreakKinds[1];
            } else {
                ++outbreakKinds[0];
                const QColor first = QColor::fromRgb(c1.red, c1.green, c1.blue);
                const QColor second = QColor::fromRgb(c2.red, c2.green, c2.blue);
                if (first.hsvSaturationF() > 0.3 && first.valueF() > 0.3) {
                    double apart = std::fabs(first.hsvHueF() - second.hsvHueF()) * 360.0;
                    apart = std::min(apart, 360.0 - apart);
                    // 180 to 240 degrees one way is 120 to 180 the short way round.
                    EXPECT_GE(apart, 120.0 - 3.0);
                    EXPECT_LE(apart, 180.0 + 0.5);
                }
            }
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<PlasmaWebPresetTemplate>, value);
            instance->randomise(value);
            const auto& record = storedRecord<PerlinNoiseParams>(value);
            EXPECT_EQ(plasmaPeriods.count(record.period.periodOrCount), 1u);
            EXPECT_EQ(record.gradient.getPoints().size(), 7u);
            const auto& points = record.gradient.getPoints();
            EXPECT_EQ(points.at(28937).colour, points.at(36598).colour);
            EXPECT_EQ(points.at(12341).colour, points.at(53194).colour);
            // Value 0.4: no component above trunc(0.4 x 255).
            const RGBData outer = points.at(12341).colour;
            EXPECT_LE(std::max({outer.red, outer.green, outer.blue}), 102);
            const RGBData centre = points.at(32768).colour;
            EXPECT_GE(std::max({centre.red, centre.green, centre.blue}), 254);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<RadarPresetTemplate>, value);
            instance->randomise(value);
            const auto& record = storedRecord<Wave2DParams>(value);
            EXPECT_EQ(record.period.periodOrCount % 1000, 0u);
            EXPECT_GE(record.period.periodOrCount, 1000u);
            EXPECT_LE(record.period.periodOrCount, 120000u);
            EXPECT_LE(record.direction, 1);
            radarWidths.insert(record.pulseWidth);
        }
    }
    // 0.1 .. 1 in twentieths: rate 100 x + 20 in floats.
    std::set<float> expectedRates;
    for (int i = 2; i <= 20; ++i)
        expectedRates.insert(100.0f * float(double(i) / 20.0) + 20.0f);
    EXPECT_EQ(magmaRates, expectedRates);
    EXPECT_EQ(oscillateShapes, (std::set<std::uint16_t>{1, 3, 4, 5}));
    // trunc(d / 100 x 1000) in doubles is 10 d for every d in 5..100 (python3).
    for (const std::uint16_t density : outbreakDensities) {
        EXPECT_GE(density, 50);
        EXPECT_LE(density, 1000);
        EXPECT_EQ(density % 10, 0);
    }
    // Each way of choosing the third colour turns up.
    for (const int kind : outbreakKinds)
        EXPECT_GT(kind, 20);
    for (const std::uint32_t loop : oscillateLoops) {
        EXPECT_EQ(loop % 1000, 0u);
        EXPECT_GE(loop, 1000u);
        EXPECT_LE(loop, 10000u);
    }
    // trunc(d / 100 x 100) in doubles: 29 gives 28, 57 gives 56 and 58 gives 57 (python3), so 29
    // and 58 never occur.
    for (const std::uint16_t width : {29, 58})
        EXPECT_EQ(radarWidths.count(width), 0u) << width;
    for (const std::uint16_t width : radarWidths) {
        EXPECT_GE(width, 0);
        EXPECT_LE(width, 100);
    }
}

class MagmaFlowToRadarRegistryTest : public PresetProjectTest
{
};

TEST_F(MagmaFlowToRadarRegistryTest, TheRegistryHoldsTheseTemplatesInTableOrderWithIcons)
{
    std::size_t last = 0;
    for (const Identity& identity : identities()) {
        SCOPED_TRACE(identity.className);
        const auto& entries = library->entries();
        std::size_t at = 0;
        while (at < entries.size() && entries[at].uuid != QUuid(identity.uuid))
            ++at;
        ASSERT_LT(at, entries.size());
        EXPECT_GT(at, last);
        last = at;
        EXPECT_EQ(entries[at].name(), identity.displayName);
        EXPECT_EQ(entries[at].tags(), identity.categories);
        EXPECT_EQ(entries[at].elementType(), identity.type);
        EXPECT_FALSE(entries[at].icon().isNull());
    }
}

} // namespace
} // namespace MagmaFlowToRadar
