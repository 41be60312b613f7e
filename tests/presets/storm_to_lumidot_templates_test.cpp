// The templates "Colour Storm" to "Lumidot": identity, defaults, limits of every property, the
// stored forms behind them, randomise through a fixed random source, translations and icons.
// Expected values are worked by hand from the templates' tables.
#include "preset_test_support.h"

#include "programming/presets/colour_storm_preset_template.h"
#include "programming/presets/curtains_in_the_breeze_preset_template.h"
#include "programming/presets/dreaming_city_preset_template.h"
#include "programming/presets/escape_velocity_preset_template.h"
#include "programming/presets/flicker_preset_template.h"
#include "programming/presets/fluctuation_preset_template.h"
#include "programming/presets/follow_preset_template.h"
#include "programming/presets/gradient_preset_template.h"
#include "programming/presets/halo_preset_template.h"
#include "programming/presets/lumidot_preset_template.h"
#include "programming/presets/particle_icons.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace StormToLumidot {
namespace {

using PresetTemplates::AbstractPresetTemplate;
using PresetTest::PropertyKey;
using PresetTest::PropertyKind;

using Maker =
    std::function<std::unique_ptr<AbstractPresetTemplate>(const PresetTemplates::Library&)>;

template <class T> Maker maker()
{
    return [](const PresetTemplates::Library& library) { return std::make_unique<T>(library); };
}

enum Template {
    ColourStorm,
    Curtains,
    DreamingCity,
    EscapeVelocity,
    Flicker,
    Fluctuation,
    Follow,
    Gradient,
    Halo,
    Lumidot,
    TemplateCount
};

const std::map<Template, Maker>& makers()
{
    static const std::map<Template, Maker> table = {
        {ColourStorm, maker<ColourStormPresetTemplate>()},
        {Curtains, maker<CurtainsInTheBreezePresetTemplate>()},
        {DreamingCity, maker<DreamingCityPresetTemplate>()},
        {EscapeVelocity, maker<EscapeVelocityPresetTemplate>()},
        {Flicker, maker<FlickerPresetTemplate>()},
        {Fluctuation, maker<FluctuationPresetTemplate>()},
        {Follow, maker<FollowPresetTemplate>()},
        {Gradient, maker<GradientPresetTemplate>()},
        {Halo, maker<HaloPresetTemplate>()},
        {Lumidot, maker<LumidotPresetTemplate>()},
    };
    return table;
}

QVariant rgb(int r, int g, int b)
{
    return PresetTemplates::colourVariant(
        RGBData::fromRgb(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)));
}

QVariant ms(std::int64_t count)
{
    return QVariant::fromValue(std::chrono::milliseconds(count));
}

// A variant compared by its kind: colours by all six bytes, doubles to 1e-9.
void expectSame(const QVariant& actual, const QVariant& expected)
{
    if (!expected.isValid()) {
        EXPECT_FALSE(actual.isValid()) << actual.toString().toStdString();
        return;
    }
    ASSERT_TRUE(actual.isValid());
    if (expected.userType() == qMetaTypeId<RGBData>()) {
        ASSERT_EQ(actual.userType(), qMetaTypeId<RGBData>());
        const RGBData a = actual.value<RGBData>();
        const RGBData e = expected.value<RGBData>();
        EXPECT_EQ(a, e) << int(a.red) << "," << int(a.green) << "," << int(a.blue);
    } else if (expected.userType() == QMetaType::Double) {
        EXPECT_NEAR(actual.toDouble(), expected.toDouble(), 1e-9);
    } else {
        EXPECT_EQ(actual.userType(), expected.userType());
        EXPECT_EQ(actual.toUInt(), expected.toUInt());
    }
}

class StormToLumidotTest : public ::testing::Test
{
protected:
    struct Made
    {
        std::unique_ptr<AbstractPresetTemplate> instance;
        PresetParameterValue value;
    };

    Made make(Template which)
    {
        Made made{makers().at(which)(library), PresetParameterValue()};
        made.instance->initialiseValue(made.value);
        return made;
    }

    PresetTest::TestLibrary library;
};

TEST_F(StormToLumidotTest, IdentitiesFollowTheTable)
{
    const struct
    {
        const char* className;
        QString name;
        QStringList tags;
        TimelineElType type;
        const char* uuid;
        QString (*getName)();
        QStringList (*getTags)();
        Template which;
    } rows[] = {
        {"ColourStormPresetTemplate",
         "Colour Storm",
         {"Abstract"},
         PerlinNoisePresetType,
         "{B24FB586-0DFA-4A67-9315-BAB63AF58F5E}",
         &ColourStormPresetTemplate::getName,
         &ColourStormPresetTemplate::getTags,
         ColourStorm},
        {"CurtainsInTheBreezePresetTemplate",
         "Curtains In The Breeze",
         {"Vertical"},
         GradientMeshPresetType,
         "{53E082E4-4066-4627-99BF-2F436BBB14B9}",
         &CurtainsInTheBreezePresetTemplate::getName,
         &CurtainsInTheBreezePresetTemplate::getTags,
         Curtains},
        {"DreamingCityPresetTemplate",
         "Dreaming City",
         {"Abstract", "Geometric", "Tunable White"},
         Chase2DPresetType,
         "{EA7D0A02-BDD8-4CE5-AD1B-1BD32EF72848}",
         &DreamingCityPresetTemplate::getName,
         &DreamingCityPresetTemplate::getTags,
         DreamingCity},
        {"EscapeVelocityPresetTemplate",
         "Escape Velocity",
         {"Nature", "Space"},
         StarfieldPresetType,
         "{95892934-BDA0-4712-86BA-DEFEB19B7232}",
         &EscapeVelocityPresetTemplate::getName,
         &EscapeVelocityPresetTemplate::getTags,
         EscapeVelocity},
        {"FlickerPresetTemplate",
         "Flicker",
         {"Fire", "Nature", "Uniform"},
         FlickerPresetType,
         "{FF80A0AE-95CF-4920-BA40-D9EA7A645948}",
         &FlickerPresetTemplate::getName,
         &FlickerPresetTemplate::getTags,
         Flicker},
        {"FluctuationPresetTemplate",
         "Fluctuation",
         {"Uniform"},
         GradientMeshPresetType,
         "{407BBB7C-5670-46B5-8D55-63E2BFE30AA3}",
         &FluctuationPresetTemplate::getName,
         &FluctuationPresetTemplate::getTags,
         Fluctuation},
        {"FollowPresetTemplate",
         "Follow",
         {"Tunable White", "Wave"},
         WavePresetType,
         "{96BF13BD-CDAE-482D-93B2-3C1682134BB1}",
         &FollowPresetTemplate::getName,
         &FollowPresetTemplate::getTags,
         Follow},
        {"GradientPresetTemplate",
         "Gradient",
         {"Basic", "Rotatable", "Static", "Tunable White"},
         Gradient2DPresetType,
         "{C4C9B8DC-1B4F-4726-AED7-257D023AA268}",
         &GradientPresetTemplate::getName,
         &GradientPresetTemplate::getTags,
         Gradient},
        {"HaloPresetTemplate",
         "Halo",
         {"Abstract", "Basic", "Halo", "Tunable White"},
         Wave2DPresetType,
         "{7CA088C7-CAC6-452B-A45F-022357373392}",
         &HaloPresetTemplate::getName,
         &HaloPresetTemplate::getTags,
         Halo},
        {"LumidotPresetTemplate",
         "Lumidot",
         {"Abstract", "Geometric", "Tunable White"},
         TilesPresetType,
         "{582EE5CB-07DE-4D58-9C58-7028B9C1F7B9}",
         &LumidotPresetTemplate::getName,
         &LumidotPresetTemplate::getTags,
         Lumidot},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        EXPECT_EQ(row.getName(), row.name);
        EXPECT_EQ(row.getTags(), row.tags);
        Made made = make(row.which);
        EXPECT_EQ(made.instance->getId(), QUuid(QString::fromLatin1(row.uuid)));
        EXPECT_EQ(made.value.type(), row.type);
        const int tableRow = PresetTemplates::builtInTemplateRow(row.className);
        ASSERT_GE(tableRow, 0);
        EXPECT_EQ(PresetTemplates::builtInTemplates()[std::size_t(tableRow)].elementType, row.type);
    }
}

TEST_F(StormToLumidotTest, DefaultsReadAsTheTablesGiveThem)
{
    const struct
    {
        Template which;
        PropertyKey key;
        QVariant expected;
    } rows[] = {
        {ColourStorm, PropertyKey(PropertyKind::ColourCount), uint(6)},
        {ColourStorm, PropertyKey(PropertyKind::Colour, 0), rgb(166, 0, 255)},
        {ColourStorm, PropertyKey(PropertyKind::Colour, 3), rgb(242, 255, 0)},
        {ColourStorm, PropertyKey(PropertyKind::Colour, 5), rgb(255, 0, 0)},
        {ColourStorm, PropertyKey(PropertyKind::Colour, 6), QVariant()},
        {ColourStorm, PropertyKey(PropertyKind::LoopTime), uint(60000)},
        {Curtains, PropertyKey(PropertyKind::Colour, 0), rgb(255, 0, 0)},
        {Curtains, PropertyKey(PropertyKind::Colour, 1), rgb(0, 0, 0)},
        {Curtains, PropertyKey(PropertyKind::Colour, 2), QVariant()},
        {Curtains, PropertyKey(PropertyKind::ColourCount), uint(1)},
        {Curtains, PropertyKey(PropertyKind::LoopTime), uint(60000)},
        {DreamingCity, PropertyKey(PropertyKind::Colour, 0), rgb(93, 179, 255)},
        {DreamingCity, PropertyKey(PropertyKind::Colour, 2), rgb(228, 216, 255)},
        {DreamingCity, PropertyKey(PropertyKind::Colour, 3), QVariant()},
        {DreamingCity, PropertyKey(PropertyKind::ColourCount), uint(3)},
        {DreamingCity, PropertyKey(PropertyKind::LoopTime), uint(10000)},
        // 3333 / (10000 / 3), not 1.
        {DreamingCity, PropertyKey(PropertyKind::FadeFraction), 0.9999},
        {EscapeVelocity, PropertyKey(PropertyKind::Colour, 0), rgb(255, 235, 185)},
        {EscapeVelocity, PropertyKey(PropertyKind::Colour, 9), rgb(255, 235, 185)},
        {EscapeVelocity, PropertyKey(PropertyKind::ColourCount), uint(1)},
        // (21000 - 3000) / 20000.
        {EscapeVelocity, PropertyKey(PropertyKind::Speed), 0.9},
        {EscapeVelocity, PropertyKey(PropertyKind::Count), uint(200)},
        {Flicker, PropertyKey(PropertyKind::Style), uint(2)},
        {Flicker, PropertyKey(PropertyKind::Colour, 0), QVariant()},
        {Fluctuation, PropertyKey(PropertyKind::Colour, 0), rgb(84, 255, 45)},
        {Fluctuation, PropertyKey(PropertyKind::Colour, 2), rgb(62, 106, 255)},
        {Fluctuation, PropertyKey(PropertyKind::Colour, 3), QVariant()},
        {Fluctuation, PropertyKey(PropertyKind::ColourCount), uint(3)},
        {Fluctuation, PropertyKey(PropertyKind::LoopTime), uint(64000)},
        {Follow, PropertyKey(PropertyKind::Colour, 0), rgb(0, 255, 255)},
        {Follow, PropertyKey(PropertyKind::Colour, 1), rgb(0, 0, 255)},
        {Follow, PropertyKey(PropertyKind::Colour, 5), rgb(0, 0, 255)},
        {Follow, PropertyKey(PropertyKind::ColourCount), uint(2)},
        {Follow, PropertyKey(PropertyKind::LoopTime), uint(10000)},
        {Follow, PropertyKey(PropertyKind::RepeatCount), uint(3)},
        {Follow, PropertyKey(PropertyKind::Style), uint(1)},
        {Follow, PropertyKey(PropertyKind::Direction), uint(0)},
        {Gradient, PropertyKey(PropertyKind::Colour, 0), rgb(255, 255, 0)},
        {Gradient, PropertyKey(PropertyKind::Colour, 1), rgb(255, 0, 0)},
        {Gradient, PropertyKey(PropertyKind::ColourCount), uint(2)},
        {Gradient, PropertyKey(PropertyKind::Angle), uint(360)},
        {Halo, PropertyKey(PropertyKind::Colour, 0), rgb(0, 0, 255)},
        {Halo, PropertyKey(PropertyKind::Colour, 1), rgb(255, 255, 255)},
        {Halo, PropertyKey(PropertyKind::ColourCount), uint(2)},
        {Halo, PropertyKey(PropertyKind::LoopTime), uint(5000)},
        // A repeat count of 0.5 has no whole ring.
        {Halo, PropertyKey(PropertyKind::Count), uint(0)},
        {Halo, PropertyKey(PropertyKind::Style), uint(0)},
        {Lumidot, PropertyKey(PropertyKind::Colour, 0), rgb(255, 0, 0)},
        {Lumidot, PropertyKey(PropertyKind::Colour, 1), rgb(0, 0, 255)},
        {Lumidot, PropertyKey(PropertyKind::Colour, 2), rgb(255, 125, 0)},
        {Lumidot, PropertyKey(PropertyKind::Colour, 3), QVariant()},
        {Lumidot, PropertyKey(PropertyKind::ColourCount), uint(3)},
        {Lumidot, PropertyKey(PropertyKind::LoopTime), uint(60000)},
        // 7500 / (60000 / 4).
        {Lumidot, PropertyKey(PropertyKind::FadeFraction), 0.5},
        {Lumidot, PropertyKey(PropertyKind::Width), uint(3)},
        {Lumidot, PropertyKey(PropertyKind::Height), uint(4)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "template " << row.which << " kind " << row.key.kind
                                        << " index " << row.key.index);
        Made made = make(row.which);
        expectSame(made.instance->getValue(made.value, row.key), row.expected);
    }
}

TEST_F(StormToLumidotTest, SetsAreLimitedAndReadBack)
{
    const struct
    {
        Template which;
        PropertyKey key;
        QVariant input;
        QVariant expected;
    } rows[] = {
        {ColourStorm, PropertyKey(PropertyKind::ColourCount), uint(0), uint(3)},
        {ColourStorm, PropertyKey(PropertyKind::ColourCount), uint(1), uint(3)},
        {ColourStorm, PropertyKey(PropertyKind::ColourCount), uint(2), uint(3)},
        {ColourStorm, PropertyKey(PropertyKind::ColourCount), uint(7), uint(7)},
        {ColourStorm, PropertyKey(PropertyKind::ColourCount), uint(11), uint(10)},
        {ColourStorm, PropertyKey(PropertyKind::Colour, 2), rgb(1, 2, 3), rgb(1, 2, 3)},
        {ColourStorm, PropertyKey(PropertyKind::Colour, 6), rgb(1, 2, 3), QVariant()},
        {ColourStorm, PropertyKey(PropertyKind::LoopTime), ms(1000), uint(30000)},
        {ColourStorm, PropertyKey(PropertyKind::LoopTime), ms(45000), uint(45000)},
        {ColourStorm, PropertyKey(PropertyKind::LoopTime), ms(400000), uint(300000)},
        {Curtains, PropertyKey(PropertyKind::Colour, 1), rgb(1, 2, 3), rgb(1, 2, 3)},
        {Curtains, PropertyKey(PropertyKind::Colour, 2), rgb(1, 2, 3), QVariant()},
        {Curtains, PropertyKey(PropertyKind::LoopTime), ms(5000), uint(10000)},
        {Curtains, PropertyKey(PropertyKind::LoopTime), ms(400000), uint(300000)},
        {DreamingCity, PropertyKey(PropertyKind::Colour, 1), rgb(1, 2, 3), rgb(1, 2, 3)},
        {DreamingCity, PropertyKey(PropertyKind::Colour, 3), rgb(1, 2, 3), QVariant()},
        {DreamingCity, PropertyKey(PropertyKind::LoopTime), ms(5000), uint(10000)},
        {DreamingCity, PropertyKey(PropertyKind::LoopTime), ms(4000000), uint(3600000)},
        {DreamingCity, PropertyKey(PropertyKind::FadeFraction), 0.5, 0.5},
        {DreamingCity, PropertyKey(PropertyKind::FadeFraction), 1.5, 1.0},
        {DreamingCity, PropertyKey(PropertyKind::FadeFraction), -0.5, 0.0},
        {EscapeVelocity, PropertyKey(PropertyKind::Colour, 4), rgb(1, 2, 3), rgb(1, 2, 3)},
        {EscapeVelocity, PropertyKey(PropertyKind::Speed), 0.01, 0.02},
        {EscapeVelocity, PropertyKey(PropertyKind::Speed), 0.5, 0.5},
        {EscapeVelocity, PropertyKey(PropertyKind::Speed), 2.0, 1.0},
        {EscapeVelocity, PropertyKey(PropertyKind::Speed), std::nan(""), 0.02},
        {EscapeVelocity, PropertyKey(PropertyKind::Count), uint(0), uint(1)},
        {EscapeVelocity, PropertyKey(PropertyKind::Count), uint(500), uint(500)},
        {EscapeVelocity, PropertyKey(PropertyKind::Count), uint(1001), uint(1000)},
        {Flicker, PropertyKey(PropertyKind::Style), uint(0), uint(0)},
        {Flicker, PropertyKey(PropertyKind::Style), uint(1), uint(1)},
        {Flicker, PropertyKey(PropertyKind::Style), uint(3), uint(2)},
        {Fluctuation, PropertyKey(PropertyKind::ColourCount), uint(2), uint(3)},
        {Fluctuation, PropertyKey(PropertyKind::ColourCount), uint(8), uint(8)},
        {Fluctuation, PropertyKey(PropertyKind::ColourCount), uint(11), uint(10)},
        {Fluctuation, PropertyKey(PropertyKind::Colour, 2), rgb(1, 2, 3), rgb(1, 2, 3)},
        {Fluctuation, PropertyKey(PropertyKind::Colour, 3), rgb(1, 2, 3), QVariant()},
        {Fluctuation, PropertyKey(PropertyKind::LoopTime), ms(10000), uint(16000)},
        {Fluctuation, PropertyKey(PropertyKind::LoopTime), ms(400000), uint(300000)},
        {Follow, PropertyKey(PropertyKind::Colour, 0), rgb(1, 2, 3), rgb(1, 2, 3)},
        {Follow, PropertyKey(PropertyKind::Colour, 7), rgb(1, 2, 3), rgb(1, 2, 3)},
        {Follow, PropertyKey(PropertyKind::LoopTime), ms(500), uint(1000)},
        {Follow, PropertyKey(PropertyKind::LoopTime), ms(4000000), uint(3600000)},
        {Follow, PropertyKey(PropertyKind::RepeatCount), uint(0), uint(2)},
        {Follow, PropertyKey(PropertyKind::RepeatCount), uint(1), uint(2)},
        {Follow, PropertyKey(PropertyKind::RepeatCount), uint(25), uint(20)},
        {Follow, PropertyKey(PropertyKind::Style), uint(0), uint(0)},
        {Follow, PropertyKey(PropertyKind::Style), uint(2), uint(2)},
        {Follow, PropertyKey(PropertyKind::Style), uint(3), uint(3)},
        {Follow, PropertyKey(PropertyKind::Style), uint(7), uint(0)},
        {Follow, PropertyKey(PropertyKind::Direction), uint(5), uint(1)},
        {Follow, PropertyKey(PropertyKind::Direction), uint(0), uint(0)},
        {Gradient, PropertyKey(PropertyKind::Colour, 0), rgb(1, 2, 3), rgb(1, 2, 3)},
        {Gradient, PropertyKey(PropertyKind::Colour, 1), rgb(1, 2, 3), rgb(1, 2, 3)},
        {Gradient, PropertyKey(PropertyKind::Angle), uint(90), uint(90)},
        {Gradient, PropertyKey(PropertyKind::Angle), uint(0), uint(0)},
        {Gradient, PropertyKey(PropertyKind::Angle), uint(400), uint(359)},
        {Halo, PropertyKey(PropertyKind::Colour, 1), rgb(1, 2, 3), rgb(1, 2, 3)},
        {Halo, PropertyKey(PropertyKind::LoopTime), ms(500), uint(1000)},
        {Halo, PropertyKey(PropertyKind::Count), uint(0), uint(1)},
        {Halo, PropertyKey(PropertyKind::Count), uint(3), uint(3)},
        {Halo, PropertyKey(PropertyKind::Count), uint(25), uint(20)},
        {Halo, PropertyKey(PropertyKind::Style), uint(1), uint(1)},
        {Halo, PropertyKey(PropertyKind::Style), uint(3), uint(3)},
        {Lumidot, PropertyKey(PropertyKind::Colour, 1), rgb(1, 2, 3), rgb(1, 2, 3)},
        {Lumidot, PropertyKey(PropertyKind::Colour, 3), rgb(1, 2, 3), QVariant()},
        {Lumidot, PropertyKey(PropertyKind::LoopTime), ms(5000), uint(10000)},
        {Lumidot, PropertyKey(PropertyKind::LoopTime), ms(400000), uint(300000)},
        {Lumidot, PropertyKey(PropertyKind::FadeFraction), 2.0, 1.0},
        {Lumidot, PropertyKey(PropertyKind::Width), uint(0), uint(1)},
        {Lumidot, PropertyKey(PropertyKind::Width), uint(250), uint(100)},
        {Lumidot, PropertyKey(PropertyKind::Height), uint(0), uint(1)},
        {Lumidot, PropertyKey(PropertyKind::Height), uint(250), uint(100)},
        // Values from outside: NaN, negative and huge numbers end inside the limits.
        {ColourStorm, PropertyKey(PropertyKind::ColourCount), -1, uint(10)},
        {ColourStorm, PropertyKey(PropertyKind::LoopTime), std::nan(""), uint(30000)},
        {DreamingCity, PropertyKey(PropertyKind::FadeFraction), std::nan(""), 0.0},
        {EscapeVelocity, PropertyKey(PropertyKind::Count), -1, uint(1000)},
        {Fluctuation, PropertyKey(PropertyKind::LoopTime), std::nan(""), uint(16000)},
        {Fluctuation, PropertyKey(PropertyKind::ColourCount), 1e30, uint(10)},
        {Follow, PropertyKey(PropertyKind::RepeatCount), std::nan(""), uint(2)},
        {Halo, PropertyKey(PropertyKind::Count), 4294967295u, uint(20)},
        {Halo, PropertyKey(PropertyKind::LoopTime), ms(-5000), uint(1000)},
        {Lumidot, PropertyKey(PropertyKind::Width), std::nan(""), uint(1)},
        {Lumidot, PropertyKey(PropertyKind::LoopTime), QString("abc"), uint(10000)},
        // A colour that does not convert is black with only level and temperature set.
        {Halo, PropertyKey(PropertyKind::Colour, 0), QString("red"),
         QVariant::fromValue(RGBData(0, 0, 0, 255, 128, 0x18))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "template " << row.which << " kind " << row.key.kind
                                        << " index " << row.key.index);
        Made made = make(row.which);
        made.instance->setValue(made.value, row.key, row.input);
        expectSame(made.instance->getValue(made.value, row.key), row.expected);
    }
}

TEST_F(StormToLumidotTest, UnknownKindsAndRefusedSetsLeaveTheRecordAlone)
{
    const struct
    {
        Template which;
        PropertyKey key;
        QVariant input;
    } rows[] = {
        {ColourStorm, PropertyKey(99, 0), uint(1)},
        {ColourStorm, PropertyKey(PropertyKind::Colour, 6), rgb(1, 2, 3)},
        {Curtains, PropertyKey(PropertyKind::ColourCount), uint(2)},
        {DreamingCity, PropertyKey(PropertyKind::Colour, 3), rgb(1, 2, 3)},
        {DreamingCity, PropertyKey(PropertyKind::ColourCount), uint(5)},
        {EscapeVelocity, PropertyKey(99, 0), uint(1)},
        {Flicker, PropertyKey(PropertyKind::Style), uint(3)},
        {Flicker, PropertyKey(PropertyKind::Colour, 0), rgb(1, 2, 3)},
        {Fluctuation, PropertyKey(PropertyKind::Colour, 3), rgb(1, 2, 3)},
        {Follow, PropertyKey(99, 0), uint(1)},
        {Gradient, PropertyKey(PropertyKind::LoopTime), ms(5000)},
        {Lumidot, PropertyKey(PropertyKind::Colour, 3), rgb(1, 2, 3)},
        {Lumidot, PropertyKey(99, 0), uint(1)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "template " << row.which << " kind " << row.key.kind);
        Made made = make(row.which);
        const PresetParameterValue before = made.value;
        made.instance->setValue(made.value, row.key, row.input);
        EXPECT_TRUE(made.value == before);
        EXPECT_FALSE(made.instance->getValue(made.value, PropertyKey(99, 0)).isValid());
    }
}

std::vector<std::pair<std::uint16_t, RGBData>> pointsOf(const ColourGradient& gradient)
{
    std::vector<std::pair<std::uint16_t, RGBData>> points;
    for (const auto& point : gradient.getPoints())
        points.emplace_back(point.first, point.second.colour);
    return points;
}

TEST_F(StormToLumidotTest, ColourStormSpreadsItsColoursEvenlyAndKeepsThemAcrossCounts)
{
    Made made = make(ColourStorm);
    const auto& record = *made.value.recordAs<PerlinNoiseParams>();
    const std::vector<std::uint16_t> defaults = {0, 13107, 26214, 39321, 52428, 65535};
    std::vector<std::uint16_t> positions;
    for (const auto& point : pointsOf(record.gradient))
        positions.push_back(point.first);
    EXPECT_EQ(positions, defaults);

    made.instance->setValue(made.value, PropertyKey(PropertyKind::ColourCount), uint(8));
    // k x 65535 div 7.
    const std::vector<std::uint16_t> eight = {0, 9362, 18724, 28086, 37448, 46810, 56172, 65535};
    const std::vector<RGBData> colours = {
        RGBData::fromRgb(166, 0, 255), RGBData::fromRgb(55, 0, 255),  RGBData::fromRgb(255, 0, 0),
        RGBData::fromRgb(242, 255, 0), RGBData::fromRgb(0, 112, 255), RGBData::fromRgb(255, 0, 0),
        RGBData::fromRgb(0, 0, 0),     RGBData::fromRgb(0, 0, 0)};
    const auto points = pointsOf(record.gradient);
    ASSERT_EQ(points.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(points[k].first, eight[k]) << k;
        EXPECT_EQ(points[k].second, colours[k]) << k;
    }
    EXPECT_EQ(record.period.periodOrCount, 60000u);
    EXPECT_EQ(record.seed, 1015);
}

TEST_F(StormToLumidotTest, ColourStormRebuildsGradientsOfFewerThanTwoColoursSafely)
{
    Made made = make(ColourStorm);
    auto& record = *made.value.recordAs<PerlinNoiseParams>();
    record.gradient.clear();
    record.gradient.addPoint(30000, RGBData::fromRgb(9, 9, 9));
    made.instance->syncState(made.value);
    EXPECT_EQ(made.instance->getValue(made.value, PropertyKey(PropertyKind::ColourCount)), uint(1));
    made.instance->setValue(made.value, PropertyKey(PropertyKind::Colour, 0), rgb(1, 2, 3));
    // One colour sits at 0.
    const auto one = pointsOf(record.gradient);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].first, 0);
    EXPECT_EQ(one[0].second, RGBData::fromRgb(1, 2, 3));

    record.gradient.clear();
    made.instance->syncState(made.value);
    made.instance->setValue(made.value, PropertyKey(PropertyKind::Colour, 0), rgb(1, 2, 3));
    EXPECT_FALSE(record.gradient.hasPoints());
    made.instance->setValue(made.value, PropertyKey(PropertyKind::ColourCount), uint(3));
    EXPECT_EQ(pointsOf(record.gradient).size(), 3u);
}

TEST_F(StormToLumidotTest, CurtainsOfferOneColourOfTwo)
{
    Made made = make(Curtains);
    const auto& record = *made.value.recordAs<GradientMeshParams>();
    EXPECT_EQ(record.colours.size(), 2u);
    EXPECT_EQ(record.meshHeight, 2);
    EXPECT_EQ(record.word1, 65536u);
    EXPECT_EQ(record.value2, 16);
    PresetTest::FixedRandomSource source(7);
    for (int run = 0; run < 50; ++run) {
        made.instance->randomise(made.value);
        ASSERT_EQ(record.colours.size(), 2u);
        EXPECT_EQ(record.colours[1], RGBData::fromRgb(0, 0, 0));
        EXPECT_EQ(record.colours[0].level, 255);
        const std::uint32_t loop = record.period.periodOrCount;
        EXPECT_EQ(loop % 1000, 0u);
        EXPECT_GE(loop, 10000u);
        EXPECT_LE(loop, 120000u);
    }
}

TEST_F(StormToLumidotTest, DreamingCityStoresFadesAsWholeMillisecondsOfAStep)
{
    Made made = make(DreamingCity);
    const auto& record = *made.value.recordAs<Chase2DParams>();
    EXPECT_EQ(record.contour.type, 3);
    EXPECT_EQ(record.contour.repeatCount(), 65536u);
    EXPECT_EQ(record.contour.repeatStyle(), 1);
    made.instance->setValue(made.value, PropertyKey(PropertyKind::FadeFraction), 0.5);
    // trunc(0.5 x (10000 div 3)).
    EXPECT_EQ(record.fadeTime, 1666);
    made.instance->setValue(made.value, PropertyKey(PropertyKind::FadeFraction), 0.25);
    made.instance->setValue(made.value, PropertyKey(PropertyKind::LoopTime), ms(20000));
    // trunc(0.25 x 6666).
    EXPECT_EQ(record.fadeTime, 1666);
    made.instance->syncState(made.value);
    EXPECT_NEAR(
        made.instance->getValue(made.value, PropertyKey(PropertyKind::FadeFraction)).toDouble(),
        1666.0 / (20000.0 / 3.0), 1e-12);
}

TEST_F(StormToLumidotTest, EscapeVelocityStoresSpeedsAsPeriods)
{
    const struct
    {
        double speed;
        std::uint16_t period;
    } rows[] = {{0.01, 20600}, {0.0, 20600}, {-1.0, 20600}, {0.02, 20600},
                {0.5, 11000},  {1.0, 1000},  {2.0, 1000}};
    for (const auto& row : rows) {
        Made made = make(EscapeVelocity);
        made.instance->setValue(made.value, PropertyKey(PropertyKind::Speed), row.speed);
        EXPECT_EQ(made.value.recordAs<StarfieldParams>()->time, row.period) << row.speed;
    }
    Made made = make(EscapeVelocity);
    const auto& record = *made.value.recordAs<StarfieldParams>();
    EXPECT_EQ(record.background, RGBData::fromRgb(0, 0, 0));
    EXPECT_EQ(record.value1, 55068);
    EXPECT_EQ(record.starLevel, 1.0f);
}

TEST_F(StormToLumidotTest, FlickerStylesWriteTheirRows)
{
    const struct
    {
        uint style;
        std::int32_t time;
        std::uint16_t shapes[4];
    } rows[] = {{0, 300000, {33, 128, 106, 51}},
                {1, 100000, {87, 55, 119, 77}},
                {2, 30000, {33, 128, 106, 51}}};
    for (const auto& row : rows) {
        Made made = make(Flicker);
        made.instance->setValue(made.value, PropertyKey(PropertyKind::Style), row.style);
        const auto& record = *made.value.recordAs<FlickerParams>();
        EXPECT_EQ(record.time, row.time);
        EXPECT_EQ(record.value2, row.shapes[0]);
        EXPECT_EQ(record.value3, row.shapes[1]);
        EXPECT_EQ(record.value4, row.shapes[2]);
        EXPECT_EQ(record.value5, row.shapes[3]);
        EXPECT_EQ(record.value1, 42911);
        EXPECT_EQ(record.flag, 1);
        EXPECT_EQ(pointsOf(record.gradient).size(), 3u);
    }
}

TEST_F(StormToLumidotTest, FlickerRandomiseAlwaysChangesAKnownStyle)
{
    PresetTest::FixedRandomSource source(11);
    Made made = make(Flicker);
    auto& record = *made.value.recordAs<FlickerParams>();
    std::set<uint> fromUnknown;
    for (int run = 0; run < 200; ++run) {
        const uint before =
            made.instance->getValue(made.value, PropertyKey(PropertyKind::Style)).toUInt();
        made.instance->randomise(made.value);
        const QVariant after =
            made.instance->getValue(made.value, PropertyKey(PropertyKind::Style));
        ASSERT_TRUE(after.isValid());
        EXPECT_NE(after.toUInt(), before);

        record.time = 12345;
        EXPECT_FALSE(
            made.instance->getValue(made.value, PropertyKey(PropertyKind::Style)).isValid());
        made.instance->randomise(made.value);
        fromUnknown.insert(
            made.instance->getValue(made.value, PropertyKey(PropertyKind::Style)).toUInt());
    }
    EXPECT_EQ(fromUnknown, (std::set<uint>{0, 1, 2}));
}

TEST_F(StormToLumidotTest, FluctuationRemembersColoursACountRemoved)
{
    Made made = make(Fluctuation);
    const auto& record = *made.value.recordAs<GradientMeshParams>();
    const auto set = [&](PropertyKey key, const QVariant& value) {
        made.instance->setValue(made.value, key, value);
    };
    set(PropertyKey(PropertyKind::ColourCount), uint(5));
    EXPECT_EQ(record.colours[3], RGBData::fromRgb(0, 0, 0));
    set(PropertyKey(PropertyKind::Colour, 3), rgb(10, 20, 30));
    set(PropertyKey(PropertyKind::Colour, 4), rgb(40, 50, 60));
    set(PropertyKey(PropertyKind::ColourCount), uint(3));
    EXPECT_EQ(record.colours.size(), 3u);
    set(PropertyKey(PropertyKind::ColourCount), uint(5));
    ASSERT_EQ(record.colours.size(), 5u);
    EXPECT_EQ(record.colours[3], RGBData::fromRgb(10, 20, 30));
    EXPECT_EQ(record.colours[4], RGBData::fromRgb(40, 50, 60));

    // Colours an instance synchronised to come back after the record lost them.
    auto& editable = *made.value.recordAs<GradientMeshParams>();
    std::unique_ptr<AbstractPresetTemplate> other = makers().at(Fluctuation)(library);
    other->syncState(made.value);
    editable.colours.resize(3);
    other->syncState(made.value);
    other->setValue(made.value, PropertyKey(PropertyKind::ColourCount), uint(5));
    EXPECT_EQ(record.colours[4], RGBData::fromRgb(40, 50, 60));

    // A fresh instance knows only the record's three colours.
    editable.colours.resize(3);
    std::unique_ptr<AbstractPresetTemplate> fresh = makers().at(Fluctuation)(library);
    fresh->syncState(made.value);
    fresh->setValue(made.value, PropertyKey(PropertyKind::ColourCount), uint(4));
    EXPECT_EQ(record.colours[3], RGBData::fromRgb(0, 0, 0));
}

TEST_F(StormToLumidotTest, WaveStylesStoreEffectShapes)
{
    for (const Template which : {Follow, Halo}) {
        SCOPED_TRACE(which);
        const auto shapeOf = [which](const PresetParameterValue& value) {
            return which == Follow ? value.recordAs<WaveParams>()->shape
                                   : value.recordAs<Wave2DParams>()->shape;
        };
        const struct
        {
            uint style;
            std::uint16_t shape;
        } sets[] = {{0, 1}, {1, 3}, {2, 4}, {3, 6}, {4, 1}, {7, 1}};
        for (const auto& row : sets) {
            Made made = make(which);
            made.instance->setValue(made.value, PropertyKey(PropertyKind::Style), row.style);
            EXPECT_EQ(shapeOf(made.value), row.shape) << row.style;
        }
        const struct
        {
            std::uint16_t shape;
            uint style;
        } reads[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 0}, {6, 3}, {99, 0}};
        for (const auto& row : reads) {
            Made made = make(which);
            if (which == Follow)
                made.value.recordAs<WaveParams>()->shape = row.shape;
            else
                made.value.recordAs<Wave2DParams>()->shape = row.shape;
            EXPECT_EQ(made.instance->getValue(made.value, PropertyKey(PropertyKind::Style)),
                      QVariant(row.style))
                << row.shape;
        }
    }
}

TEST_F(StormToLumidotTest, StoredFormsOfAnglesRingsAndFades)
{
    Made gradient = make(Gradient);
    const auto& gradientRecord = *gradient.value.recordAs<Gradient2DParams>();
    EXPECT_EQ(gradientRecord.contour.angle(), 0);
    EXPECT_EQ(gradientRecord.contour.repeatStyle(), 2);
    gradient.instance->setValue(gradient.value, PropertyKey(PropertyKind::Angle), uint(90));
    EXPECT_EQ(gradientRecord.contour.angle(), 270);
    gradient.instance->setValue(gradient.value, PropertyKey(PropertyKind::Colour, 0), rgb(1, 2, 3));
    const auto points = pointsOf(gradientRecord.gradient);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].first, 65535);
    EXPECT_EQ(points[1].second, RGBData::fromRgb(1, 2, 3));
    // A stored angle beyond a turn shows nothing.
    gradient.value.recordAs<Gradient2DParams>()->contour.setAngle(400);
    EXPECT_FALSE(
        gradient.instance->getValue(gradient.value, PropertyKey(PropertyKind::Angle)).isValid());

    Made halo = make(Halo);
    const auto& haloRecord = *halo.value.recordAs<Wave2DParams>();
    EXPECT_EQ(haloRecord.contour.type, 1);
    EXPECT_EQ(haloRecord.contour.repeatCount(), 32768u);
    halo.instance->setValue(halo.value, PropertyKey(PropertyKind::Count), uint(3));
    EXPECT_EQ(haloRecord.contour.repeatCount(), 196608u);

    Made lumidot = make(Lumidot);
    const auto& tiles = *lumidot.value.recordAs<TilesParams>();
    const std::vector<std::uint16_t> bandEdges = {0, 21845, 21846, 43690, 43691, 65535};
    std::vector<std::uint16_t> positions;
    for (const auto& point : pointsOf(tiles.gradient))
        positions.push_back(point.first);
    EXPECT_EQ(positions, bandEdges);
    lumidot.instance->setValue(lumidot.value, PropertyKey(PropertyKind::LoopTime), ms(20000));
    // trunc(20000 / 4 x 0.5).
    EXPECT_EQ(tiles.fadeTime, 2500);
    lumidot.instance->setValue(lumidot.value, PropertyKey(PropertyKind::Colour, 1), rgb(7, 8, 9));
    const auto bands = pointsOf(tiles.gradient);
    EXPECT_EQ(bands[2].second, RGBData::fromRgb(7, 8, 9));
    EXPECT_EQ(bands[3].second, RGBData::fromRgb(7, 8, 9));
    EXPECT_EQ(bands[4].second, RGBData::fromRgb(255, 125, 0));
    // No steps: no fade, and no division by them.
    lumidot.value.recordAs<TilesParams>()->stepsPerPeriod = 0;
    lumidot.instance->syncState(lumidot.value);
    lumidot.instance->setValue(lumidot.value, PropertyKey(PropertyKind::FadeFraction), 0.5);
    EXPECT_EQ(tiles.fadeTime, 0);
}

bool fullyBright(const RGBData& colour)
{
    const int high = std::max({colour.red, colour.green, colour.blue});
    return high == 255 && colour.level == 255 && colour.mask == 31;
}

bool fullySaturated(const RGBData& colour)
{
    return fullyBright(colour) && std::min({colour.red, colour.green, colour.blue}) == 0;
}

TEST_F(StormToLumidotTest, RandomiseKeepsEveryDrawInItsRange)
{
    PresetTest::FixedRandomSource source(2024);
    std::set<std::uint32_t> stormCounts;
    std::set<std::uint16_t> gradientAngles;
    std::set<double> lumidotFractions;
    for (int run = 0; run < 150; ++run) {
        {
            Made made = make(ColourStorm);
            made.instance->randomise(made.value);
            const auto& record = *made.value.recordAs<PerlinNoiseParams>();
            const auto points = pointsOf(record.gradient);
            const std::size_t n = points.size();
            ASSERT_GE(n, 3u);
            ASSERT_LE(n, 10u);
            stormCounts.insert(std::uint32_t(n));
            EXPECT_EQ(made.instance->getValue(made.value, PropertyKey(PropertyKind::ColourCount)),
                      QVariant(uint(n)));
            for (std::size_t k = 0; k < n; ++k) {
                EXPECT_EQ(points[k].first, std::uint16_t(k * 65535 / (n - 1)));
                EXPECT_TRUE(fullySaturated(points[k].second));
                if (k > 0) {
                    // 60 to 300 degrees apart, to the rounding of eight-bit channels.
                    const auto hueOf = [](const RGBData& c) {
                        return QColor(c.red, c.green, c.blue).hueF();
                    };
                    double step = hueOf(points[k].second) - hueOf(points[k - 1].second);
                    step -= std::floor(step);
                    EXPECT_GE(step, 1.0 / 6.0 - 0.01);
                    EXPECT_LE(step, 5.0 / 6.0 + 0.01);
                }
            }
            EXPECT_EQ(record.period.periodOrCount % 1000, 0u);
            EXPECT_GE(record.period.periodOrCount, 30000u);
            EXPECT_LE(record.period.periodOrCount, 120000u);
        }
        {
            Made made = make(DreamingCity);
            made.instance->randomise(made.value);
            const auto& record = *made.value.recordAs<Chase2DParams>();
            EXPECT_EQ(record.colours.size(), 3u);
            const double f =
                made.instance->getValue(made.value, PropertyKey(PropertyKind::FadeFraction))
                    .toDouble();
            EXPECT_EQ(std::fmod(f * 4, 1.0), 0.0);
            EXPECT_EQ(record.fadeTime,
                      std::int32_t(std::trunc(f * (record.period.periodOrCount / 3))));
            EXPECT_GE(record.period.periodOrCount, 10000u);
            EXPECT_LE(record.period.periodOrCount, 120000u);
        }
        {
            Made made = make(EscapeVelocity);
            made.instance->randomise(made.value);
            const auto& record = *made.value.recordAs<StarfieldParams>();
            EXPECT_EQ(std::max({record.star.red, record.star.green, record.star.blue}), 255);
            // 0.05 i for i in 1..20: 21000 - 1000 i, or a millisecond less where 20000 x 0.05 i
            // lands just above the whole number in double arithmetic.
            const int whole = (record.time + 500) / 1000 * 1000;
            EXPECT_GE(whole - record.time, 0);
            EXPECT_LE(whole - record.time, 1);
            EXPECT_GE(whole, 1000);
            EXPECT_LE(whole, 20000);
            EXPECT_GE(record.starCount, 1);
            EXPECT_LE(record.starCount, 1000);
        }
        {
            Made made = make(Fluctuation);
            made.instance->randomise(made.value);
            const auto& record = *made.value.recordAs<GradientMeshParams>();
            EXPECT_GE(record.colours.size(), 3u);
            EXPECT_LE(record.colours.size(), 10u);
            EXPECT_GE(record.period.periodOrCount, 16000u);
            EXPECT_LE(record.period.periodOrCount, 120000u);
        }
        {
            Made made = make(Follow);
            made.instance->randomise(made.value);
            const auto& record = *made.value.recordAs<WaveParams>();
            EXPECT_GE(record.period.periodOrCount, 1000u);
            EXPECT_LE(record.period.periodOrCount, 30000u);
            EXPECT_GE(record.repeatCount, 2);
            EXPECT_LE(record.repeatCount, 5);
            EXPECT_TRUE(std::set<std::uint16_t>({1, 3, 4, 6}).count(record.shape));
            EXPECT_LE(record.direction, 1);
        }
        {
            Made made = make(Gradient);
            made.instance->randomise(made.value);
            const auto& record = *made.value.recordAs<Gradient2DParams>();
            gradientAngles.insert(record.contour.angle());
            EXPECT_EQ(pointsOf(record.gradient).size(), 2u);
        }
        {
            Made made = make(Halo);
            made.instance->randomise(made.value);
            const auto& record = *made.value.recordAs<Wave2DParams>();
            EXPECT_EQ(record.contour.repeatCount() % 65536, 0u);
            EXPECT_GE(record.contour.repeatCount(), 65536u);
            EXPECT_LE(record.contour.repeatCount(), 5u * 65536u);
            EXPECT_LE(record.period.periodOrCount, 120000u);
            EXPECT_TRUE(std::set<std::uint16_t>({1, 3, 4, 6}).count(record.shape));
        }
        {
            Made made = make(Lumidot);
            made.instance->randomise(made.value);
            const auto& record = *made.value.recordAs<TilesParams>();
            const auto points = pointsOf(record.gradient);
            ASSERT_EQ(points.size(), 6u);
            for (std::size_t band = 0; band < 3; ++band) {
                EXPECT_EQ(points[2 * band].second, points[2 * band + 1].second);
                EXPECT_TRUE(fullySaturated(points[2 * band].second));
            }
            const double f =
                made.instance->getValue(made.value, PropertyKey(PropertyKind::FadeFraction))
                    .toDouble();
            lumidotFractions.insert(f);
            EXPECT_EQ(record.fadeTime,
                      std::int32_t(std::trunc(record.period.periodOrCount / 4.0 * f)));
            EXPECT_GE(record.tileWidth, 1);
            EXPECT_LE(record.tileWidth, 10);
            EXPECT_GE(record.tileHeight, 1);
            EXPECT_LE(record.tileHeight, 10);
        }
    }
    EXPECT_EQ(stormCounts.size(), 8u);
    EXPECT_EQ(gradientAngles, (std::set<std::uint16_t>{45, 90, 135, 180, 225, 270, 315, 360}));
    EXPECT_EQ(lumidotFractions, (std::set<double>{0, 0.25, 0.5, 0.75, 1}));
}

TEST_F(StormToLumidotTest, OneSourceSequenceGivesOneRandomRecord)
{
    for (int which = 0; which < TemplateCount; ++which) {
        SCOPED_TRACE(which);
        PresetParameterValue first;
        PresetParameterValue second;
        for (PresetParameterValue* value : {&first, &second}) {
            PresetTest::FixedRandomSource source(99);
            Made made = make(Template(which));
            made.instance->randomise(made.value);
            *value = made.value;
        }
        EXPECT_TRUE(first == second);
    }
}

TEST_F(StormToLumidotTest, EveryIconRendersAtSixtyFourPixels)
{
    QSize painted;
    PresetTemplates::ParticleIcons::install([&](const ParticleSystem& system, const QSize& size) {
        painted = size;
        EXPECT_EQ(system.count3, 200u);
        QPixmap pixmap(size);
        pixmap.fill(Qt::white);
        return pixmap;
    });
    for (int which = 0; which < TemplateCount; ++which) {
        SCOPED_TRACE(which);
        Made made = make(Template(which));
        const QIcon icon = made.instance->getIcon(made.value, QSize(64, 64));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.pixmap(QSize(64, 64)).size(), QSize(64, 64));
    }
    EXPECT_EQ(painted, QSize(64, 64));
    PresetTemplates::ParticleIcons::install({});

    // Without a painter the star field is blank.
    Made stars = make(EscapeVelocity);
    const QImage blank =
        stars.instance->getIcon(stars.value, QSize(64, 64)).pixmap(QSize(64, 64)).toImage();
    EXPECT_EQ(blank.size(), QSize(64, 64));
    EXPECT_EQ(qAlpha(blank.pixel(32, 32)), 0);
}

TEST_F(StormToLumidotTest, NamesAndCategoriesFollowAnInstalledTranslator)
{
    if (QStandardPaths::findExecutable("lrelease").isEmpty())
        GTEST_SKIP() << "lrelease is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("storm_fr.ts");
    QFile ts(source);
    ASSERT_TRUE(ts.open(QIODevice::WriteOnly));
    ts.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context><name>ColourStormPresetTemplate</name>
<message><source>Colour Storm</source><translation>Tempête de couleurs</translation></message>
</context>
<context><name>CurtainsInTheBreezePresetTemplate</name>
<message><source>Curtains In The Breeze</source><translation>Rideaux au vent</translation></message>
</context>
<context><name>DreamingCityPresetTemplate</name>
<message><source>Dreaming City</source><translation>Ville rêveuse</translation></message>
</context>
<context><name>EscapeVelocityPresetTemplate</name>
<message><source>Escape Velocity</source><translation>Vitesse de libération</translation></message>
</context>
<context><name>FlickerPresetTemplate</name>
<message><source>Flicker</source><translation>Scintillement</translation></message>
</context>
<context><name>FluctuationPresetTemplate</name>
<message><source>Fluctuation</source><translation>Variation</translation></message>
</context>
<context><name>FollowPresetTemplate</name>
<message><source>Follow</source><translation>Poursuite</translation></message>
</context>
<context><name>GradientPresetTemplate</name>
<message><source>Gradient</source><translation>Dégradé</translation></message>
</context>
<context><name>HaloPresetTemplate</name>
<message><source>Halo</source><translation>Auréole</translation></message>
</context>
<context><name>LumidotPresetTemplate</name>
<message><source>Lumidot</source><translation>Points lumineux</translation></message>
</context>
<context><name>PresetTemplates</name>
<message><source>Space</source><translation>Espace</translation></message>
<message><source>Nature</source><translation>Nature vive</translation></message>
<message><source>Tunable White</source><translation>Blanc réglable</translation></message>
<message><source>Halo</source><translation>Couronne</translation></message>
</context>
</TS>
)");
    ts.close();
    const QString compiled = dir.filePath("storm_fr.qm");
    QProcess lrelease;
    lrelease.start("lrelease", {"-silent", source, "-qm", compiled});
    ASSERT_TRUE(lrelease.waitForFinished(60000));
    ASSERT_EQ(lrelease.exitCode(), 0) << lrelease.readAllStandardError().toStdString();

    QTranslator translator;
    ASSERT_TRUE(translator.load(compiled));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const QStringList names = {
        ColourStormPresetTemplate::getName(),  CurtainsInTheBreezePresetTemplate::getName(),
        DreamingCityPresetTemplate::getName(), EscapeVelocityPresetTemplate::getName(),
        FlickerPresetTemplate::getName(),      FluctuationPresetTemplate::getName(),
        FollowPresetTemplate::getName(),       GradientPresetTemplate::getName(),
        HaloPresetTemplate::getName(),         LumidotPresetTemplate::getName()};
    const QStringList escapeTags = EscapeVelocityPresetTemplate::getTags();
    const QStringList haloTags = HaloPresetTemplate::getTags();
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(names, (QStringList{"Tempête de couleurs", "Rideaux au vent", "Ville rêveuse",
                                  "Vitesse de libération", "Scintillement", "Variation",
                                  "Poursuite", "Dégradé", "Auréole", "Points lumineux"}));
    EXPECT_EQ(escapeTags, (QStringList{"Nature vive", "Espace"}));
    EXPECT_EQ(haloTags, (QStringList{"Abstract", "Basic", "Couronne", "Blanc réglable"}));
    EXPECT_EQ(HaloPresetTemplate::getName(), "Halo");
}

} // namespace
} // namespace StormToLumidot
