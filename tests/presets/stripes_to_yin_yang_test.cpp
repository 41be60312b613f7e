// The built-in templates from "Stripes" to "Yin Yang": identities, defaults, reads after writes
// and their limits, stored record fields, random choices through a fixed random source, and
// icons. Expected values are worked out by hand from the templates' tables.
#include "preset_project_fixture.h"
#include "preset_test_support.h"

#include "support/stream_bytes.h"

#include "programming/presets/stripes_preset_template.h"
#include "programming/presets/strobe_preset_template.h"
#include "programming/presets/sunshot_preset_template.h"
#include "programming/presets/vignette_preset_template.h"
#include "programming/presets/white_preset_template.h"
#include "programming/presets/wipe_preset_template.h"
#include "programming/presets/yin_yang_preset_template.h"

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
#include <set>

namespace StripesToYinYang {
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
    QStringList categories;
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

constexpr std::size_t colourRow = 1, temperatureRow = 2, discreteRow = 3, intensityRow = 5,
                      percentRow = 6, timeRow = 7, unsignedRow = 8;
constexpr int firstRow = 44;

const std::vector<Identity>& identities()
{
    static const std::vector<Identity> table = {
        identity<StripesPresetTemplate>("StripesPresetTemplate", "Stripes", Wave2DPresetType,
                                        "{92B3D4E6-9CC9-477D-83B7-3AE564BE047E}",
                                        {"Linear", "Rotatable", "Tunable White"},
                                        {{PropertyKind::Colour, colourRow},
                                         {PropertyKind::LoopTime, timeRow},
                                         {PropertyKind::Count, unsignedRow},
                                         {PropertyKind::Angle, unsignedRow},
                                         {PropertyKind::Style, discreteRow}}),
        identity<StrobePresetTemplate>("StrobePresetTemplate", "Strobe", StrobePresetType,
                                       "{428C3902-A7E7-428D-8B04-35985E62A588}",
                                       {"Basic", "Tunable White", "Uniform"},
                                       {{PropertyKind::Colour, colourRow},
                                        {PropertyKind::LoopTime, timeRow},
                                        {PropertyKind::Density, percentRow}}),
        identity<SunshotPresetTemplate>("SunshotPresetTemplate", "Sunshot", RipplePresetType,
                                        "{E97582A6-5F82-4ABF-8B00-AB491A029C5C}", {"Abstract"},
                                        {{PropertyKind::Colour, colourRow},
                                         {PropertyKind::LoopTime, timeRow},
                                         {PropertyKind::Count, unsignedRow}}),
        identity<VignettePresetTemplate>(
            "VignettePresetTemplate", "Vignette", Gradient2DPresetType,
            "{DC43AA24-2833-4FE7-B095-45ECA209A8D9}", {"Static", "Tunable White"},
            {{PropertyKind::Colour, colourRow}, {PropertyKind::Strength, percentRow}}),
        identity<WhitePresetTemplate>(
            "WhitePresetTemplate", "White", WhitePresetType,
            "{14DEE066-6E25-4282-B443-58FE721A7D03}",
            {"Basic", "Static", "Tunable White", "Uniform"},
            {{PropertyKind::Intensity, intensityRow}, {PropertyKind::Temperature, temperatureRow}}),
        identity<WipePresetTemplate>(
            "WipePresetTemplate", "Wipe", Wave2DPresetType,
            "{B7CBB6F1-CC8D-494D-98D6-09AF957B38BB}",
            {"Abstract", "Basic", "Linear", "Rotatable", "Tunable White", "Wipe"},
            {{PropertyKind::Colour, colourRow},
             {PropertyKind::LoopTime, timeRow},
             {PropertyKind::Density, percentRow},
             {PropertyKind::Angle, unsignedRow}}),
        identity<YinYangPresetTemplate>("YinYangPresetTemplate", "Yin Yang", Wave2DPresetType,
                                        "{70D2C628-9921-4369-8790-CDCC3AF6D8C1}",
                                        {"Abstract", "Geometric", "Rotating", "Tunable White"},
                                        {{PropertyKind::Colour, colourRow},
                                         {PropertyKind::LoopTime, timeRow},
                                         {PropertyKind::RotationDirection, discreteRow}}),
    };
    return table;
}

class StripesToYinYangTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (std::size_t i = 0; i < identities().size(); ++i)
            ids.emplace(QUuid(identities()[i].uuid), PresetTemplates::PresetTemplateId(200 + i));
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

TEST_F(StripesToYinYangTest, IdentitiesFollowTheTable)
{
    for (std::size_t i = 0; i < identities().size(); ++i) {
        const Identity& entry = identities()[i];
        SCOPED_TRACE(entry.className);
        const auto instance = entry.make(library);
        EXPECT_EQ(instance->getId(), QUuid(entry.uuid));
        EXPECT_EQ(PresetTemplates::builtInTemplateRow(entry.className), firstRow + int(i));
        EXPECT_EQ(entry.name(), entry.displayName);
        EXPECT_EQ(entry.tags(), entry.categories);
        const auto& properties = instance->getProperties();
        ASSERT_EQ(properties.size(), entry.rows.size());
        for (std::size_t p = 0; p < properties.size(); ++p) {
            EXPECT_EQ(PresetTemplates::descriptorKey(properties[p]),
                      PropertyKey(entry.rows[p].first))
                << p;
            EXPECT_EQ(properties[p].index(), entry.rows[p].second) << p;
        }
        PresetParameterValue value;
        instance->initialiseValue(value);
        EXPECT_EQ(value.type(), entry.type);
        EXPECT_EQ(value.presetTemplateId(), 200 + i);
    }
}

struct ValueCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant expected;
};

TEST_F(StripesToYinYangTest, DefaultsReadAsTheTablesSay)
{
    const ValueCase cases[] = {
        {make<StripesPresetTemplate>,
         "stripes colour 0",
         {PropertyKind::Colour, 0},
         rgb(255, 255, 255)},
        {make<StripesPresetTemplate>,
         "stripes colour 1",
         {PropertyKind::Colour, 1},
         rgb(0, 0, 255)},
        {make<StripesPresetTemplate>,
         "stripes colour 6",
         {PropertyKind::Colour, 6},
         rgb(0, 0, 255)},
        {make<StripesPresetTemplate>, "stripes loop", {PropertyKind::LoopTime}, 1000u},
        {make<StripesPresetTemplate>, "stripes count", {PropertyKind::Count}, 2u},
        {make<StripesPresetTemplate>, "stripes angle", {PropertyKind::Angle}, 360},
        {make<StripesPresetTemplate>, "stripes style", {PropertyKind::Style}, 0u},
        {make<StripesPresetTemplate>, "stripes colours", {PropertyKind::ColourCount}, 2},
        {make<StrobePresetTemplate>,
         "strobe colour",
         {PropertyKind::Colour, 3},
         rgb(255, 255, 255)},
        {make<StrobePresetTemplate>, "strobe loop", {PropertyKind::LoopTime}, 1000},
        {make<StrobePresetTemplate>, "strobe density", {PropertyKind::Density}, 0.1},
        {make<StrobePresetTemplate>, "strobe colours", {PropertyKind::ColourCount}, 1},
        {make<SunshotPresetTemplate>,
         "sunshot colour 0",
         {PropertyKind::Colour, 0},
         rgb(255, 212, 0)},
        {make<SunshotPresetTemplate>,
         "sunshot colour 1",
         {PropertyKind::Colour, 1},
         rgb(255, 0, 0)},
        {make<SunshotPresetTemplate>, "sunshot colour 2", {PropertyKind::Colour, 2}, QVariant()},
        {make<SunshotPresetTemplate>, "sunshot loop", {PropertyKind::LoopTime}, 10000u},
        {make<SunshotPresetTemplate>, "sunshot count", {PropertyKind::Count}, 8u},
        {make<SunshotPresetTemplate>, "sunshot colours", {PropertyKind::ColourCount}, 2},
        {make<VignettePresetTemplate>,
         "vignette colour 0",
         {PropertyKind::Colour, 0},
         rgb(255, 255, 0)},
        {make<VignettePresetTemplate>,
         "vignette colour 1",
         {PropertyKind::Colour, 1},
         rgb(255, 0, 0)},
        {make<VignettePresetTemplate>,
         "vignette colour 7",
         {PropertyKind::Colour, 7},
         rgb(255, 0, 0)},
        {make<VignettePresetTemplate>, "vignette strength", {PropertyKind::Strength}, 0.5},
        {make<VignettePresetTemplate>, "vignette colours", {PropertyKind::ColourCount}, 2},
        {make<WhitePresetTemplate>, "white intensity", {PropertyKind::Intensity}, 255},
        {make<WhitePresetTemplate>, "white temperature", {PropertyKind::Temperature}, 128},
        {make<WhitePresetTemplate>, "white colour", {PropertyKind::Colour, 0}, QVariant()},
        {make<WhitePresetTemplate>, "white colours", {PropertyKind::ColourCount}, QVariant()},
        {make<WipePresetTemplate>, "wipe colour 0", {PropertyKind::Colour, 0}, rgb(0, 0, 255)},
        {make<WipePresetTemplate>, "wipe colour 1", {PropertyKind::Colour, 1}, rgb(255, 255, 255)},
        {make<WipePresetTemplate>, "wipe loop", {PropertyKind::LoopTime}, 4000u},
        {make<WipePresetTemplate>, "wipe density", {PropertyKind::Density}, 0.25},
        {make<WipePresetTemplate>, "wipe angle", {PropertyKind::Angle}, 360},
        {make<WipePresetTemplate>, "wipe colours", {PropertyKind::ColourCount}, 2},
        {make<YinYangPresetTemplate>, "yin yang colour 0", {PropertyKind::Colour, 0}, rgb(0, 0, 0)},
        {make<YinYangPresetTemplate>,
         "yin yang colour 1",
         {PropertyKind::Colour, 1},
         rgb(255, 255, 255)},
        {make<YinYangPresetTemplate>, "yin yang loop", {PropertyKind::LoopTime}, 4000u},
        {make<YinYangPresetTemplate>, "yin yang direction", {PropertyKind::RotationDirection}, 0u},
        {make<YinYangPresetTemplate>, "yin yang colours", {PropertyKind::ColourCount}, 2},
    };
    for (const ValueCase& c : cases) {
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
        expectVariant(instance->getValue(value, c.key), c.expected, c.what);
    }
}

TEST_F(StripesToYinYangTest, DefaultsFillTheRecords)
{
    PresetParameterValue value;
    auto instance = initialised(make<StripesPresetTemplate>, value);
    {
        const auto& r = *value.recordAs<Wave2DParams>();
        EXPECT_TRUE(r.period.periodMode);
        EXPECT_EQ(r.contour.type, 0);
        EXPECT_EQ(r.contour.repeatCount(), 131072u);
        EXPECT_EQ(r.contour.repeatStyle(), 1);
        EXPECT_EQ(r.shape, 1);
        EXPECT_EQ(r.pulseWidth, 100);
    }
    instance = initialised(make<WipePresetTemplate>, value);
    {
        const auto& r = *value.recordAs<Wave2DParams>();
        EXPECT_EQ(r.contour.repeatCount(), 6553u);
        EXPECT_EQ(r.pulseWidth, 25);
        EXPECT_EQ(r.shape, 1);
    }
    instance = initialised(make<YinYangPresetTemplate>, value);
    {
        const auto& r = *value.recordAs<Wave2DParams>();
        EXPECT_EQ(r.contour.type, 2);
        EXPECT_EQ(r.contour.angle(), 45);
        EXPECT_EQ(r.contour.secondValue(), 135);
        EXPECT_EQ(r.contour.repeatCount(), 65536u);
        EXPECT_EQ(r.contour.repeatStyle(), 2);
        EXPECT_EQ(r.shape, 3);
        EXPECT_EQ(r.direction, 0);
    }
    instance = initialised(make<StrobePresetTemplate>, value);
    EXPECT_EQ(value.recordAs<StrobeParams>()->onTime, 100);
    instance = initialised(make<SunshotPresetTemplate>, value);
    {
        const auto& r = *value.recordAs<RippleParams>();
        EXPECT_EQ(r.gradient.getPoints().size(), 2u);
        EXPECT_EQ(r.rippleLifetime, 5000);
        EXPECT_EQ(r.speed, 10.0f);
        EXPECT_EQ(r.width, 8);
        EXPECT_EQ(r.positionSeed, 50785);
        EXPECT_EQ(r.antiAliasing, 1);
        EXPECT_EQ(r.rippleType, 1);
    }
    instance = initialised(make<VignettePresetTemplate>, value);
    {
        const auto& r = *value.recordAs<Gradient2DParams>();
        EXPECT_EQ(r.contour.type, 7);
        EXPECT_EQ(r.contour.value(), 32768u);
        EXPECT_EQ(r.gradient.getPoints().size(), 2u);
    }
    instance = initialised(make<WhitePresetTemplate>, value);
    {
        const auto& r = *value.recordAs<ColourParams>();
        EXPECT_EQ(r.colour, RGBData::fromRgb(255, 255, 255));
        EXPECT_EQ(r.period.periodOrCount, 1000u);
        EXPECT_EQ(r.shape, 0);
        EXPECT_EQ(r.value1, 128);
        EXPECT_EQ(r.value2, 128);
        EXPECT_EQ(r.value3, 0u);
        EXPECT_EQ(r.flag, 0);
        EXPECT_EQ(r.value4, 1);
        EXPECT_EQ(r.value5, 1);
    }
}

template <class Record> const Record& recordOf(const PresetParameterValue& value)
{
    const Record* record = value.recordAs<Record>();
    EXPECT_NE(record, nullptr);
    static const Record none;
    return record ? *record : none;
}

struct SetCase
{
    Make make;
    const char* what;
    PropertyKey key;
    QVariant input;
    // What the key reads afterwards.
    QVariant expected;
    std::function<void(const PresetParameterValue&)> check;
};

void noCheck(const PresetParameterValue&) {}

TEST_F(StripesToYinYangTest, SetValuesReadBackAndStoreTheirFields)
{
    const RGBData partial(1, 2, 3, 255, 128, 0x0F);
    const SetCase cases[] = {
        {make<StripesPresetTemplate>,
         "stripes loop 500",
         {PropertyKind::LoopTime},
         ms(500),
         500u,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Wave2DParams>(v).period.periodOrCount, 500u);
         }},
        {make<StripesPresetTemplate>,
         "stripes loop 2 h",
         {PropertyKind::LoopTime},
         ms(7200000),
         7200000u,
         noCheck},
        {make<StripesPresetTemplate>,
         "stripes count 3",
         {PropertyKind::Count},
         3u,
         3u,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Wave2DParams>(v).contour.repeatCount(), 196608u);
         }},
        {make<StripesPresetTemplate>,
         "stripes angle 90",
         {PropertyKind::Angle},
         90u,
         90,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Wave2DParams>(v).contour.angle(), 270);
         }},
        {make<StripesPresetTemplate>,
         "stripes angle 0",
         {PropertyKind::Angle},
         0u,
         0,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Wave2DParams>(v).contour.angle(), 360);
         }},
        {make<StripesPresetTemplate>,
         "stripes snap",
         {PropertyKind::Style},
         1u,
         1u,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<Wave2DParams>(v).shape, 3); }},
        {make<StripesPresetTemplate>,
         "stripes bounce",
         {PropertyKind::Style},
         2u,
         2u,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<Wave2DParams>(v).shape, 4); }},
        {make<StripesPresetTemplate>,
         "stripes ramp",
         {PropertyKind::Style},
         3u,
         3u,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<Wave2DParams>(v).shape, 6); }},
        {make<StripesPresetTemplate>,
         "stripes style 7",
         {PropertyKind::Style},
         7u,
         0u,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<Wave2DParams>(v).shape, 1); }},
        {make<StripesPresetTemplate>,
         "stripes colour 0",
         {PropertyKind::Colour, 0},
         QVariant::fromValue(partial),
         QVariant::fromValue(partial),
         [partial](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Wave2DParams>(v).backgroundColour, partial);
         }},
        {make<StripesPresetTemplate>,
         "stripes colour 3",
         {PropertyKind::Colour, 3},
         rgb(4, 5, 6),
         rgb(4, 5, 6),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Wave2DParams>(v).topColour, RGBData::fromRgb(4, 5, 6));
         }},
        {make<StrobePresetTemplate>,
         "strobe loop 5 s",
         {PropertyKind::LoopTime},
         ms(5000),
         5000,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<StrobeParams>(v).onTime, 500); }},
        {make<StrobePresetTemplate>,
         "strobe loop 100 ms",
         {PropertyKind::LoopTime},
         ms(100),
         100,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<StrobeParams>(v).onTime, 10); }},
        // 1000000 x 0.1 = 100000 keeps its low 16 bits: 100000 - 65536.
        {make<StrobePresetTemplate>,
         "strobe loop 1000 s",
         {PropertyKind::LoopTime},
         ms(1000000),
         1000000,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<StrobeParams>(v).onTime, 34464); }},
        // -100 modulo 65536.
        {make<StrobePresetTemplate>,
         "strobe loop -1 s",
         {PropertyKind::LoopTime},
         ms(-1000),
         -1000,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<StrobeParams>(v).onTime, 65436); }},
        {make<StrobePresetTemplate>,
         "strobe density 0.05",
         {PropertyKind::Density},
         0.05,
         0.1,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<StrobeParams>(v).onTime, 100); }},
        {make<StrobePresetTemplate>,
         "strobe density 0.5",
         {PropertyKind::Density},
         0.5,
         0.5,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<StrobeParams>(v).onTime, 500); }},
        {make<StrobePresetTemplate>,
         "strobe density 3",
         {PropertyKind::Density},
         3.0,
         1.0,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<StrobeParams>(v).onTime, 1000); }},
        {make<StrobePresetTemplate>,
         "strobe colour",
         {PropertyKind::Colour, 0},
         rgb(9, 8, 7),
         rgb(9, 8, 7),
         noCheck},
        {make<SunshotPresetTemplate>, "sunshot count 0", {PropertyKind::Count}, 0u, 3u, noCheck},
        {make<SunshotPresetTemplate>, "sunshot count 2", {PropertyKind::Count}, 2u, 3u, noCheck},
        {make<SunshotPresetTemplate>, "sunshot count 3", {PropertyKind::Count}, 3u, 3u, noCheck},
        {make<SunshotPresetTemplate>, "sunshot count 4", {PropertyKind::Count}, 4u, 4u, noCheck},
        {make<SunshotPresetTemplate>,
         "sunshot count 17",
         {PropertyKind::Count},
         17u,
         16u,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<RippleParams>(v).ripples, 16); }},
        {make<SunshotPresetTemplate>,
         "sunshot loop 5 s",
         {PropertyKind::LoopTime},
         ms(5000),
         10000u,
         noCheck},
        {make<SunshotPresetTemplate>,
         "sunshot loop 400 s",
         {PropertyKind::LoopTime},
         ms(400000),
         300000u,
         noCheck},
        {make<SunshotPresetTemplate>,
         "sunshot loop 60 s",
         {PropertyKind::LoopTime},
         ms(60000),
         60000u,
         noCheck},
        {make<SunshotPresetTemplate>,
         "sunshot colour 0",
         {PropertyKind::Colour, 0},
         rgb(1, 2, 3),
         rgb(1, 2, 3),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<RippleParams>(v).gradient.colourAt(0, false, nullptr),
                       RGBData::fromRgb(1, 2, 3));
         }},
        // An incomplete colour changes the background but not the gradient point at 0.
        {make<SunshotPresetTemplate>,
         "sunshot partial colour 0",
         {PropertyKind::Colour, 0},
         QVariant::fromValue(partial),
         QVariant::fromValue(partial),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<RippleParams>(v).gradient.colourAt(0, false, nullptr),
                       RGBData::fromRgb(255, 212, 0));
         }},
        {make<SunshotPresetTemplate>,
         "sunshot colour 1",
         {PropertyKind::Colour, 1},
         rgb(7, 7, 7),
         rgb(7, 7, 7),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<RippleParams>(v).colour, RGBData::fromRgb(255, 212, 0));
         }},
        {make<VignettePresetTemplate>,
         "vignette strength 2",
         {PropertyKind::Strength},
         2.0,
         2.0,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Gradient2DParams>(v).contour.value(), 131072u);
         }},
        {make<VignettePresetTemplate>,
         "vignette strength 0.3",
         {PropertyKind::Strength},
         0.3,
         19660 / 65536.0,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Gradient2DParams>(v).contour.value(), 19660u);
         }},
        {make<VignettePresetTemplate>,
         "vignette colour 7",
         {PropertyKind::Colour, 7},
         rgb(3, 3, 3),
         rgb(3, 3, 3),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Gradient2DParams>(v).gradient.colourAt(65535, false, nullptr),
                       RGBData::fromRgb(3, 3, 3));
         }},
        {make<VignettePresetTemplate>,
         "vignette colour 0",
         {PropertyKind::Colour, 0},
         rgb(3, 4, 5),
         rgb(3, 4, 5),
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Gradient2DParams>(v).gradient.getPoints().size(), 2u);
         }},
        {make<WhitePresetTemplate>,
         "white intensity 300",
         {PropertyKind::Intensity},
         300,
         44,
         [](const PresetParameterValue& v) {
             const RGBData& c = recordOf<ColourParams>(v).colour;
             EXPECT_EQ(c.green, 44);
             EXPECT_EQ(c.blue, 44);
         }},
        {make<WhitePresetTemplate>,
         "white intensity 100",
         {PropertyKind::Intensity},
         100,
         100,
         noCheck},
        {make<WhitePresetTemplate>,
         "white temperature 300",
         {PropertyKind::Temperature},
         300,
         255,
         noCheck},
        {make<WhitePresetTemplate>,
         "white temperature 20",
         {PropertyKind::Temperature},
         20,
         20,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<ColourParams>(v).colour.red, 255);
         }},
        {make<WipePresetTemplate>,
         "wipe density 0.5",
         {PropertyKind::Density},
         0.5,
         0.5,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Wave2DParams>(v).pulseWidth, 50);
         }},
        {make<WipePresetTemplate>,
         "wipe density 0.005",
         {PropertyKind::Density},
         0.005,
         0.0,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<Wave2DParams>(v).pulseWidth, 0); }},
        // 100000 keeps its low 16 bits: 100000 - 65536.
        {make<WipePresetTemplate>,
         "wipe density 1000",
         {PropertyKind::Density},
         1000.0,
         344.64,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Wave2DParams>(v).pulseWidth, 34464);
         }},
        {make<StrobePresetTemplate>,
         "strobe density NaN",
         {PropertyKind::Density},
         std::numeric_limits<double>::quiet_NaN(),
         0.1,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<StrobeParams>(v).onTime, 100); }},
        {make<WipePresetTemplate>,
         "wipe loop 500",
         {PropertyKind::LoopTime},
         ms(500),
         1000u,
         noCheck},
        {make<WipePresetTemplate>,
         "wipe loop 4000 s",
         {PropertyKind::LoopTime},
         ms(4000000),
         3600000u,
         noCheck},
        {make<WipePresetTemplate>,
         "wipe angle 90",
         {PropertyKind::Angle},
         90u,
         90,
         [](const PresetParameterValue& v) {
             EXPECT_EQ(recordOf<Wave2DParams>(v).contour.angle(), 270);
         }},
        {make<WipePresetTemplate>,
         "wipe colour 0",
         {PropertyKind::Colour, 0},
         rgb(6, 6, 6),
         rgb(6, 6, 6),
         noCheck},
        {make<YinYangPresetTemplate>,
         "yin yang anticlockwise",
         {PropertyKind::RotationDirection},
         1u,
         1u,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<Wave2DParams>(v).direction, 1); }},
        {make<YinYangPresetTemplate>,
         "yin yang 5",
         {PropertyKind::RotationDirection},
         5u,
         1u,
         [](const PresetParameterValue& v) { EXPECT_EQ(recordOf<Wave2DParams>(v).direction, 1); }},
        {make<YinYangPresetTemplate>,
         "yin yang clockwise",
         {PropertyKind::RotationDirection},
         0u,
         0u,
         noCheck},
        {make<YinYangPresetTemplate>,
         "yin yang loop 500",
         {PropertyKind::LoopTime},
         ms(500),
         1000u,
         noCheck},
        {make<YinYangPresetTemplate>,
         "yin yang loop 2 h",
         {PropertyKind::LoopTime},
         ms(7200000),
         3600000u,
         noCheck},
        {make<YinYangPresetTemplate>,
         "yin yang colour 1",
         {PropertyKind::Colour, 1},
         rgb(2, 2, 2),
         rgb(2, 2, 2),
         noCheck},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        PresetParameterValue value;
        const auto instance = initialised(c.make, value);
        instance->setValue(value, c.key, c.input);
        expectVariant(instance->getValue(value, c.key), c.expected, c.what);
        c.check(value);
    }
}

TEST_F(StripesToYinYangTest, StripesReadsEveryOtherShapeAsSmooth)
{
    const struct
    {
        std::uint16_t shape;
        unsigned style;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 0}, {6, 3}, {7, 0}, {300, 0}};
    PresetParameterValue value;
    const auto instance = initialised(make<StripesPresetTemplate>, value);
    for (const auto& c : cases) {
        value.recordAs<Wave2DParams>()->shape = c.shape;
        EXPECT_EQ(instance->getValue(value, {PropertyKind::Style}), QVariant(c.style)) << c.shape;
    }
}

TEST_F(StripesToYinYangTest, StrobeDensityFollowsTheRecordOnSync)
{
    PresetParameterValue value;
    const auto instance = initialised(make<StrobePresetTemplate>, value);
    auto& record = *value.recordAs<StrobeParams>();
    record.onTime = 250;
    instance->syncState(value);
    EXPECT_DOUBLE_EQ(instance->getValue(value, {PropertyKind::Density}).toDouble(), 0.25);
    // Without a positive loop time the density stays as it was.
    for (const std::int32_t period : {0, -400}) {
        record.loopTime = period;
        instance->syncState(value);
        EXPECT_DOUBLE_EQ(instance->getValue(value, {PropertyKind::Density}).toDouble(), 0.25);
    }
    instance->setValue(value, {PropertyKind::LoopTime}, ms(2000));
    EXPECT_EQ(record.onTime, 500);
}

TEST_F(StripesToYinYangTest, WhiteSetsTheMaskBitsOfWhatItWrites)
{
    PresetParameterValue value;
    const auto instance = initialised(make<WhitePresetTemplate>, value);
    auto& colour = value.recordAs<ColourParams>()->colour;
    colour.mask = 0;
    instance->setValue(value, {PropertyKind::Intensity}, 10);
    EXPECT_EQ(colour.mask, 0x07);
    instance->setValue(value, {PropertyKind::Temperature}, 10);
    EXPECT_EQ(colour.mask, 0x17);
}

TEST_F(StripesToYinYangTest, ShortGradientsReadWithoutThrowing)
{
    for (const Make m : {make<SunshotPresetTemplate>, make<VignettePresetTemplate>}) {
        PresetParameterValue value;
        const auto instance = initialised(m, value);
        if (auto* ripple = value.recordAs<RippleParams>())
            ripple->gradient.clear();
        if (auto* gradient = value.recordAs<Gradient2DParams>())
            gradient->gradient.clear();
        EXPECT_NO_THROW(instance->getValue(value, {PropertyKind::Colour, 1}));
        EXPECT_NO_THROW(instance->getIcon(value, QSize(64, 64)));
        instance->setValue(value, {PropertyKind::Colour, 1}, rgb(1, 1, 1));
        expectVariant(instance->getValue(value, {PropertyKind::Colour, 1}), rgb(1, 1, 1),
                      "added point");
    }
}

TEST_F(StripesToYinYangTest, UnknownKindsReadInvalidAndChangeNothing)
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
        EXPECT_EQ(valueBytes(value), before) << entry.className;
    }
}

TEST_F(StripesToYinYangTest, ValuesThatDoNotConvertReadAsZeroOrBlack)
{
    // A number where a colour is wanted reads as black with only level and temperature set, a
    // colour where a number or time is wanted reads as 0; a boolean ignores it.
    PresetTest::expectValuesThatDoNotConvertReadAsZero(
        identities(),
        [this](Make make, PresetParameterValue& value) { return initialised(make, value); },
        valueBytes);
}

TEST_F(StripesToYinYangTest, EveryIconRendersAt64)
{
    for (const Identity& entry : identities()) {
        PresetParameterValue value;
        const auto instance = initialised(entry.make, value);
        const QIcon icon = instance->getIcon(value, QSize(64, 64));
        ASSERT_FALSE(icon.isNull()) << entry.className;
        EXPECT_EQ(icon.pixmap(64, 64).size(), QSize(64, 64)) << entry.className;
    }
}

// The invariants of each template's random choices over many draws of a fixed source.
TEST_F(StripesToYinYangTest, RandomChoicesStayWithinTheirRules)
{
    PresetTest::FixedRandomSource source(4711);
    // trunc(d / 100 x 100) in doubles for d = 1..100, listed by python3: 29 and 58 fall short.
    std::set<unsigned> wipeWidths;
    for (unsigned d = 1; d <= 100; ++d) {
        if (d != 29 && d != 58)
            wipeWidths.insert(d);
    }
    const std::set<std::uint32_t> vignetteWords = {6553,  9830,  13107, 16384, 19660, 22937, 26214,
                                                   29491, 32768, 36044, 39321, 42598, 45875, 49152,
                                                   52428, 55705, 58982, 62259, 65536};
    std::set<unsigned> stripesStyles, sunshotCounts, yinYangDirections;
    bool whiteComponentsDiffer = false;
    for (int round = 0; round < 200; ++round) {
        {
            PresetParameterValue value;
            const auto instance = initialised(make<StripesPresetTemplate>, value);
            instance->randomise(value);
            const auto& r = *value.recordAs<Wave2DParams>();
            EXPECT_EQ(r.period.periodOrCount % 1000, 0u);
            EXPECT_GE(r.period.periodOrCount, 1000u);
            EXPECT_LE(r.period.periodOrCount, 30000u);
            EXPECT_EQ(r.contour.repeatCount() % 65536, 0u);
            EXPECT_GE(r.contour.repeatCount(), 65536u);
            EXPECT_LE(r.contour.repeatCount(), 5u * 65536);
            EXPECT_EQ((360 - r.contour.angle()) % 45, 0);
            EXPECT_LE(r.contour.angle(), 360);
            stripesStyles.insert(instance->getValue(value, {PropertyKind::Style}).toUInt());
            EXPECT_NE(r.backgroundColour, r.topColour);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<StrobePresetTemplate>, value);
            instance->randomise(value);
            const auto& r = *value.recordAs<StrobeParams>();
            EXPECT_EQ(r.loopTime % 1000, 0);
            EXPECT_GE(r.loopTime, 1000);
            EXPECT_LE(r.loopTime, 10000);
            const double d = instance->getValue(value, {PropertyKind::Density}).toDouble();
            const int tenths = int(std::lround(d * 10));
            EXPECT_GE(tenths, 1);
            EXPECT_LE(tenths, 10);
            EXPECT_EQ(r.onTime, r.loopTime / 10 * tenths);
            // Full saturation and value: one component full, one empty.
            const int high = std::max({r.colour.red, r.colour.green, r.colour.blue});
            const int low = std::min({r.colour.red, r.colour.green, r.colour.blue});
            EXPECT_EQ(high, 255);
            EXPECT_EQ(low, 0);
            EXPECT_EQ(r.colour.mask, 0x1F);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<SunshotPresetTemplate>, value);
            instance->randomise(value);
            const auto& r = *value.recordAs<RippleParams>();
            EXPECT_EQ(r.period.periodOrCount % 1000, 0u);
            EXPECT_GE(r.period.periodOrCount, 10000u);
            EXPECT_LE(r.period.periodOrCount, 120000u);
            // count = trunc(j + (t - 10) / 290 x 9 + 5) for j = -2..2, at least 3.
            const double t = r.period.periodOrCount / 1000.0;
            const int centre = int((t - 10) * 9 / 290 + 5);
            EXPECT_GE(r.ripples, std::max(3, centre - 2)) << t;
            EXPECT_LE(r.ripples, centre + 2) << t;
            EXPECT_EQ(r.colour, r.gradient.colourAt(0, false, nullptr));
            sunshotCounts.insert(r.ripples);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<VignettePresetTemplate>, value);
            instance->randomise(value);
            EXPECT_EQ(vignetteWords.count(value.recordAs<Gradient2DParams>()->contour.value()), 1u);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<WhitePresetTemplate>, value);
            instance->randomise(value);
            const RGBData& c = value.recordAs<ColourParams>()->colour;
            EXPECT_EQ(instance->getValue(value, {PropertyKind::Intensity}).toInt(), c.red);
            whiteComponentsDiffer |= c.red != c.green || c.green != c.blue;
            EXPECT_EQ(c.mask, 0x1F);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<WipePresetTemplate>, value);
            instance->randomise(value);
            const auto& r = *value.recordAs<Wave2DParams>();
            EXPECT_EQ(r.period.periodOrCount % 1000, 0u);
            EXPECT_GE(r.period.periodOrCount, 1000u);
            EXPECT_LE(r.period.periodOrCount, 120000u);
            EXPECT_EQ(wipeWidths.count(r.pulseWidth), 1u) << r.pulseWidth;
            EXPECT_EQ((360 - r.contour.angle()) % 45, 0);
        }
        {
            PresetParameterValue value;
            const auto instance = initialised(make<YinYangPresetTemplate>, value);
            instance->randomise(value);
            const auto& r = *value.recordAs<Wave2DParams>();
            EXPECT_EQ(r.period.periodOrCount % 1000, 0u);
            EXPECT_GE(r.period.periodOrCount, 4000u);
            EXPECT_LE(r.period.periodOrCount, 20000u);
            yinYangDirections.insert(r.direction);
        }
    }
    EXPECT_EQ(stripesStyles, (std::set<unsigned>{0, 1, 2, 3}));
    EXPECT_EQ(yinYangDirections, (std::set<unsigned>{0, 1}));
    EXPECT_GT(sunshotCounts.size(), 4u);
    EXPECT_TRUE(whiteComponentsDiffer);
}

// A colour held in a record field is copied whole, partial mask and temperature included; a
// gradient point keeps its colour against a partial one.
TEST_F(StripesToYinYangTest, ColourSetsCopyThePartialMask)
{
    RGBData partial = RGBData::fromRgb(10, 20, 30);
    partial.mask = 5;
    partial.temperature = 7;
    const std::pair<Make, PropertyKey> rows[] = {
        {make<StripesPresetTemplate>, {PropertyKind::Colour, 1}},
        {make<StrobePresetTemplate>, {PropertyKind::Colour, 3}},
        {make<WipePresetTemplate>, {PropertyKind::Colour, 0}},
        {make<WipePresetTemplate>, {PropertyKind::Colour, 1}},
        {make<YinYangPresetTemplate>, {PropertyKind::Colour, 0}},
        {make<YinYangPresetTemplate>, {PropertyKind::Colour, 1}},
    };
    for (const auto& [makeTemplate, key] : rows) {
        PresetParameterValue value;
        const auto instance = initialised(makeTemplate, value);
        instance->setValue(value, key, QVariant::fromValue(partial));
        EXPECT_EQ(instance->getValue(value, key).value<RGBData>(), partial) << key.index;
    }
    PresetParameterValue value;
    const auto vignette = initialised(make<VignettePresetTemplate>, value);
    for (const std::uint16_t index : {0, 7}) {
        const QVariant before = vignette->getValue(value, {PropertyKind::Colour, index});
        vignette->setValue(value, {PropertyKind::Colour, index}, QVariant::fromValue(partial));
        expectVariant(vignette->getValue(value, {PropertyKind::Colour, index}), before,
                      "vignette partial point");
    }
}

// Seeds whose draws give the loop s (seconds) and jitter j, found by replaying MT19937 and the
// uniform integer draw in python; count = trunc(j + (s - 10) / 290 x 9 + 5), at least 3.
TEST_F(StripesToYinYangTest, SunshotRandomCountFollowsTheLoopAndTheJitter)
{
    struct Case
    {
        std::uint32_t seed;
        std::uint32_t period;
        std::uint16_t ripples;
    };
    const Case cases[] = {
        {1042, 120000, 10}, // s = 120, j = 2: 2 + 3.41 + 5
        {671, 120000, 6},   // s = 120, j = -2: -2 + 3.41 + 5
        {363, 65000, 6},    // s = 65, j = 0: 1.71 + 5
        {23, 10000, 3},     // s = 10, j = -2: -2 + 0 + 5
    };
    for (const Case& c : cases) {
        PresetTest::FixedRandomSource source(c.seed);
        PresetParameterValue value;
        const auto instance = initialised(make<SunshotPresetTemplate>, value);
        instance->randomise(value);
        const auto& r = *value.recordAs<RippleParams>();
        EXPECT_EQ(r.period.periodOrCount, c.period) << c.seed;
        EXPECT_EQ(r.ripples, c.ripples) << c.seed;
    }
}

// Names in the class-name context, categories in "PresetTemplates", through an lrelease
// catalogue.
TEST_F(StripesToYinYangTest, NamesAndCategoriesFollowAnInstalledTranslator)
{
    if (QStandardPaths::findExecutable("lrelease").isEmpty())
        GTEST_SKIP() << "lrelease is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("stripes_de.ts");
    QFile ts(source);
    ASSERT_TRUE(ts.open(QIODevice::WriteOnly));
    ts.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context><name>YinYangPresetTemplate</name>
<message><source>Yin Yang</source><translation>Yin und Yang</translation></message>
</context>
<context><name>PresetTemplates</name>
<message><source>Rotating</source><translation>Drehend</translation></message>
</context>
</TS>
)");
    ts.close();
    const QString compiled = dir.filePath("stripes_de.qm");
    QProcess lrelease;
    lrelease.start("lrelease", {"-silent", source, "-qm", compiled});
    ASSERT_TRUE(lrelease.waitForFinished(60000));
    ASSERT_EQ(lrelease.exitCode(), 0);

    QTranslator translator;
    ASSERT_TRUE(translator.load(compiled));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const QString name = YinYangPresetTemplate::getName();
    const QStringList tags = YinYangPresetTemplate::getTags();
    const QString otherName = WipePresetTemplate::getName();
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(name, "Yin und Yang");
    EXPECT_EQ(tags, (QStringList{"Abstract", "Geometric", "Drehend", "Tunable White"}));
    EXPECT_EQ(otherName, "Wipe");
    EXPECT_EQ(YinYangPresetTemplate::getName(), "Yin Yang");
}

class StripesToYinYangRegistryTest : public PresetProjectTest
{
};

TEST_F(StripesToYinYangRegistryTest, TheRegistryHoldsTheseTemplatesInTableOrderWithIcons)
{
    std::size_t previous = 0;
    for (std::size_t i = 0; i < identities().size(); ++i) {
        const Identity& expected = identities()[i];
        SCOPED_TRACE(expected.className);
        const auto& entries = library->entries();
        std::size_t row = 0;
        while (row < entries.size() && entries[row].uuid != QUuid(expected.uuid))
            ++row;
        ASSERT_LT(row, entries.size());
        if (i > 0)
            EXPECT_GT(row, previous);
        previous = row;
        EXPECT_EQ(entries[row].name(), expected.displayName);
        EXPECT_EQ(entries[row].tags(), expected.categories);
        EXPECT_EQ(entries[row].elementType(), expected.type);
        EXPECT_FALSE(entries[row].icon().isNull());
    }
}

} // namespace
} // namespace StripesToYinYang
