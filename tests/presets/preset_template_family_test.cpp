#include "preset_test_support.h"

#include "support/stream_bytes.h"

#include "model/programming/preset_parameter_value.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVariantList>

#include <chrono>
#include <cmath>
#include <limits>

namespace PresetTemplateFamily {
namespace {

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;
using PresetTest::ChaseTemplate;
using PresetTest::makeEntry;
using PresetTest::TestLibrary;
using PresetTest::WaveTemplate;

const QUuid chaseUuid(QStringLiteral("{6a0b2c51-0000-4000-8000-00000000c0de}"));
const QUuid waveUuid(QStringLiteral("{6a0b2c51-0000-4000-8000-00000000a0a0}"));

QByteArray valueBytes(const PresetParameterValue& value)
{
    return StreamBytes::writeBytes([&](OutStream& out) { value.write(out); });
}

class PresetTemplateFamilyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library.addPresetTemplate(makeEntry<ChaseTemplate>(chaseUuid));
        library.addPresetTemplate(makeEntry<WaveTemplate>(waveUuid));
        library.assignPresetTemplateIds({{chaseUuid, 21}, {waveUuid, 22}});
        chase = std::make_unique<ChaseTemplate>(library, chaseUuid);
        wave = std::make_unique<WaveTemplate>(library, waveUuid);
    }

    TestLibrary library;
    std::unique_ptr<ChaseTemplate> chase;
    std::unique_ptr<WaveTemplate> wave;
};

TEST_F(PresetTemplateFamilyTest, InitialisingAValueOfAnotherTypeReplacesItsPayload)
{
    PresetParameterValue value;
    wave->initialiseValue(value);
    wave->setValue(value, PropertyKey(PropertyKind::Colour),
                   PresetTemplates::colourVariant(RGBData::fromRgb(1, 2, 3)));
    ASSERT_EQ(value.type(), Wave2DPresetType);

    chase->initialiseValue(value);
    EXPECT_EQ(value.type(), Chase2DPresetType);
    EXPECT_EQ(value.presetTemplateId(), 21);
    const auto* record = value.recordAs<Chase2DParams>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->colours.size(), 4u);
    EXPECT_EQ(record->period.periodOrCount, 5000u);
    EXPECT_EQ(record->fadeTime, 625);
    EXPECT_EQ(value.recordAs<Wave2DParams>(), nullptr);
    // The derived state follows the defaults: 625 of a 1250 ms step.
    EXPECT_DOUBLE_EQ(chase->cachedFraction(), 0.5);
}

TEST_F(PresetTemplateFamilyTest, InitialisingAValueOfTheSameTypeRewritesEveryNamedField)
{
    PresetParameterValue fresh;
    chase->initialiseValue(fresh);

    PresetParameterValue edited;
    chase->initialiseValue(edited);
    auto* record = edited.recordAs<Chase2DParams>();
    record->colours.resize(7, RGBData::fromRgb(9, 9, 9));
    record->period.periodOrCount = 17;
    record->fadeTime = 3;
    record->contour.setAngle(300);
    edited.setPresetTemplateId(3);
    chase->initialiseValue(edited);
    EXPECT_EQ(edited.presetTemplateId(), 21);
    EXPECT_EQ(valueBytes(edited), valueBytes(fresh));
}

TEST_F(PresetTemplateFamilyTest, AnUnregisteredTemplateInitialisesWithoutAnId)
{
    auto stranger = std::make_unique<ChaseTemplate>(library, QUuid::createUuid());
    PresetParameterValue value;
    stranger->initialiseValue(value);
    EXPECT_EQ(value.type(), Chase2DPresetType);
    EXPECT_EQ(value.presetTemplateId(), PresetTemplates::noPresetTemplateId);
}

TEST_F(PresetTemplateFamilyTest, KindsNoTemplateHandlesAreInvalidAndChangeNothing)
{
    for (PresetTemplates::AbstractPresetTemplate* instance :
         {static_cast<PresetTemplates::AbstractPresetTemplate*>(chase.get()),
          static_cast<PresetTemplates::AbstractPresetTemplate*>(wave.get())}) {
        PresetParameterValue value;
        instance->initialiseValue(value);
        const QByteArray before = valueBytes(value);
        for (const QVariant& v : {QVariant(5), QVariant(QStringLiteral("x")), QVariant(),
                                  PresetTemplates::colourVariant(RGBData::fromRgb(1, 1, 1))}) {
            EXPECT_FALSE(instance->getValue(value, PropertyKey(99, 0)).isValid());
            instance->setValue(value, PropertyKey(99, 0), v);
            instance->setValue(value, PropertyKey(22, 0), v);
            EXPECT_EQ(valueBytes(value), before);
        }
    }
}

// A value of another type is never read as the template's record.
TEST_F(PresetTemplateFamilyTest, AValueOfAnotherTypeIsLeftAlone)
{
    PresetParameterValue value;
    wave->initialiseValue(value);
    const QByteArray before = valueBytes(value);
    chase->syncState(value);
    EXPECT_DOUBLE_EQ(chase->cachedFraction(), 0.0);
    EXPECT_FALSE(chase->getValue(value, PropertyKey(PropertyKind::Angle)).isValid());
    EXPECT_FALSE(chase->getValue(value, PropertyKey(PropertyKind::ColourCount)).isValid());
    chase->setValue(value, PropertyKey(PropertyKind::Angle), 10u);
    chase->randomise(value);
    EXPECT_TRUE(chase->getIcon(value, QSize(64, 64)).isNull());
    EXPECT_EQ(valueBytes(value), before);

    PresetParameterValue empty;
    EXPECT_FALSE(wave->getValue(empty, PropertyKey(PropertyKind::Colour)).isValid());
    EXPECT_TRUE(wave->getIcon(empty, QSize(64, 64)).isNull());
    wave->randomise(empty);
    EXPECT_EQ(empty.type(), NoPresetType);
}

// White and Colour share one record class: a White template still leaves a Colour value alone.
class WhiteLevelTemplate final : public PresetTemplates::PresetTemplate<WhitePresetType>
{
public:
    WhiteLevelTemplate(const PresetTemplates::Library& library) : PresetTemplate(library) {}
    const QUuid& getId() const override { return chaseUuid; }
    const PresetTemplates::PropertyDescriptors& getProperties() const override
    {
        static const PresetTemplates::PropertyDescriptors none;
        return none;
    }

protected:
    void doWriteDefaults(ColourParams& record) override { record.value1 = 200; }
    QVariant doGetValue(const ColourParams& record, PropertyKey key) const override
    {
        return key == PropertyKey(PropertyKind::Intensity) ? QVariant(int(record.value1))
                                                           : QVariant();
    }
    void doSetValue(ColourParams& record, PropertyKey key, const QVariant& value) override
    {
        if (key == PropertyKey(PropertyKind::Intensity))
            record.value1 = std::uint16_t(value.toUInt());
    }
    void doRandomise(ColourParams& record) override { record.value1 = 1; }
    QIcon doGetIcon(const ColourParams&, const QSize&) const override { return QIcon(); }
};

TEST_F(PresetTemplateFamilyTest, ATemplateLeavesAValueOfATypeSharingItsRecordAlone)
{
    WhiteLevelTemplate white(library);
    PresetParameterValue colour;
    colour.setType(ColourPresetType);
    const QByteArray before = valueBytes(colour);
    EXPECT_FALSE(white.getValue(colour, PropertyKey(PropertyKind::Intensity)).isValid());
    white.setValue(colour, PropertyKey(PropertyKind::Intensity), 99);
    white.randomise(colour);
    EXPECT_EQ(valueBytes(colour), before);

    PresetParameterValue own;
    white.initialiseValue(own);
    EXPECT_EQ(own.type(), WhitePresetType);
    EXPECT_EQ(white.getValue(own, PropertyKey(PropertyKind::Intensity)).toInt(), 200);
}

TEST_F(PresetTemplateFamilyTest, ColourIndicesAtOrBeyondTheCountAreNotColours)
{
    PresetParameterValue value;
    chase->initialiseValue(value);
    const QByteArray before = valueBytes(value);
    const QVariant red = PresetTemplates::colourVariant(RGBData::fromRgb(255, 0, 0));
    EXPECT_FALSE(chase->getValue(value, PropertyKey(PropertyKind::Colour, 4)).isValid());
    chase->setValue(value, PropertyKey(PropertyKind::Colour, 4), red);
    EXPECT_EQ(valueBytes(value), before);

    // The whole six bytes are stored.
    const RGBData odd(1, 2, 3, 4, 5, 0x0A);
    chase->setValue(value, PropertyKey(PropertyKind::Colour, 3),
                    PresetTemplates::colourVariant(odd));
    EXPECT_EQ(chase->getValue(value, PropertyKey(PropertyKind::Colour, 3)).value<RGBData>(), odd);
    EXPECT_EQ(chase->getValue(value, PropertyKey(PropertyKind::ColourCount)).toInt(), 4);
}

TEST(PresetPropertyKinds, LabelsFollowTheKindTable)
{
    const char* labels[] = {"Angle",
                            "Colour",
                            "Colour count",
                            "Temperature",
                            "Count",
                            "Density",
                            "Direction",
                            "Fade fraction",
                            "Height",
                            "Intensity",
                            "Loop time",
                            "Orientation",
                            "Reflect horizontally",
                            "Reflect vertically",
                            "Repeat count",
                            "Rotation direction",
                            "Scale",
                            "Speed",
                            "Step time",
                            "Strength",
                            "Style",
                            "Width"};
    for (std::uint16_t kind = 0; kind < 22; ++kind)
        EXPECT_EQ(PresetTemplates::presetPropertyKindName(kind), labels[kind]) << kind;
    EXPECT_EQ(PresetTemplates::presetPropertyKindName(14), "Repeat count");
    for (std::uint16_t kind : {22, 23, 99, 0xFFFF})
        EXPECT_TRUE(PresetTemplates::presetPropertyKindName(kind).isEmpty()) << kind;
}

TEST(PresetPropertyKinds, DescriptorsKeepTheirAlternativeNumberAndKey)
{
    const PresetTemplates::PropertyDescriptors table = {
        PresetTemplates::BooleanProperty{PropertyKey(PropertyKind::ReflectVertically)},
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 1},
        PresetTemplates::ColourTemperatureProperty{PropertyKey(PropertyKind::Temperature)},
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Style), {{0, "A"}}},
        PresetTemplates::FloatingPointProperty{PropertyKey(PropertyKind::Scale), 1, 8, 0.1, 3},
        PresetTemplates::IntensityProperty{PropertyKey(PropertyKind::Intensity)},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Speed), 0.02, 1, 0.1, 2},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), 10000, 300000},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Count), 1, 9, false},
    };
    const PropertyKind kinds[] = {PropertyKind::ReflectVertically,
                                  PropertyKind::Colour,
                                  PropertyKind::Temperature,
                                  PropertyKind::Style,
                                  PropertyKind::Scale,
                                  PropertyKind::Intensity,
                                  PropertyKind::Speed,
                                  PropertyKind::LoopTime,
                                  PropertyKind::Count};
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].index(), i);
        EXPECT_EQ(PresetTemplates::descriptorKey(table[i]), PropertyKey(kinds[i]));
    }
}

TEST(PresetPropertyValues, TheMirroredAngleIsItsOwnInverse)
{
    const struct
    {
        std::int64_t shown;
        std::uint32_t stored;
    } cases[] = {{0, 90}, {90, 0}, {91, 359}, {359, 91}, {180, 270}, {270, 180}, {45, 45}};
    for (const auto& c : cases) {
        EXPECT_EQ(PresetTemplates::mirroredAngle(c.shown), c.stored) << c.shown;
        EXPECT_EQ(PresetTemplates::mirroredAngle(c.stored), std::uint32_t(c.shown)) << c.shown;
    }
    for (std::int64_t x = 0; x < 360; ++x)
        EXPECT_EQ(PresetTemplates::mirroredAngle(PresetTemplates::mirroredAngle(x)), x);
    // Stored angles beyond a turn still land in 0..359.
    EXPECT_EQ(PresetTemplates::mirroredAngle(0xFFFF), (450 - 0xFFFF % 360 + 360) % 360);
    EXPECT_LT(PresetTemplates::mirroredAngle(std::int64_t(1) << 40), 360u);
    // Whole turns either way change nothing, to the ends of the range.
    EXPECT_EQ(PresetTemplates::mirroredAngle(-270), 0u);
    EXPECT_EQ(PresetTemplates::mirroredAngle(91 - 360 * 1000), 359u);
    const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    const std::int64_t lowestTurned = lowest % 360 + 360;
    EXPECT_EQ(PresetTemplates::mirroredAngle(lowest), PresetTemplates::mirroredAngle(lowestTurned));
}

TEST_F(PresetTemplateFamilyTest, TheFadeFractionIsReDerivedFromWholeMilliseconds)
{
    const struct
    {
        std::uint32_t period;
        double set;
        std::int32_t fadeTime;
        double readBack;
    } cases[] = {
        {4000, 0.333, 333, 0.333},                   // a 1000 ms step
        {28, 0.333, 2, 2.0 / 7.0},                   // a 7 ms step
        {28, 1.5, 7, 1.0},                           // limited to 0..1
        {28, -1.0, 0, 0.0},        {3, 0.5, 0, 0.0}, // shorter than one millisecond a step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        PresetParameterValue value;
        chase->initialiseValue(value);
        value.recordAs<Chase2DParams>()->period.periodOrCount = c.period;
        chase->setValue(value, PropertyKey(PropertyKind::FadeFraction), c.set);
        EXPECT_EQ(value.recordAs<Chase2DParams>()->fadeTime, c.fadeTime);
        chase->syncState(value);
        EXPECT_NEAR(chase->getValue(value, PropertyKey(PropertyKind::FadeFraction)).toDouble(),
                    c.readBack, 1e-12);
    }
}

TEST_F(PresetTemplateFamilyTest, TwoInstancesKeepTheirOwnCachedState)
{
    ChaseTemplate other(library, chaseUuid);
    PresetParameterValue first;
    PresetParameterValue second;
    chase->initialiseValue(first);
    other.initialiseValue(second);
    chase->setValue(first, PropertyKey(PropertyKind::FadeFraction), 0.25);
    EXPECT_DOUBLE_EQ(chase->getValue(first, PropertyKey(PropertyKind::FadeFraction)).toDouble(),
                     0.25);
    EXPECT_DOUBLE_EQ(other.getValue(second, PropertyKey(PropertyKind::FadeFraction)).toDouble(),
                     0.5);
}

// Numbers read as QVariant::toUInt reads them (doubles rounded, negative numbers wrapping to the
// top of the range, text only as a whole number); where toUInt would cut bits off or has no
// answer, the number is first limited to -2^31..2^32-1.
TEST(PresetPropertyValues, UnsignedReadsLimitHugeAndNonFiniteNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* name;
        QVariant value;
        std::optional<std::uint32_t> read;
    } cases[] = {
        {"uint", QVariant(7u), 7u},
        {"int", QVariant(7), 7u},
        {"negative int", QVariant(-7), 0xFFFFFFF9u},
        {"minus one", QVariant(-1), 0xFFFFFFFFu},
        {"bool", QVariant(true), 1u},
        {"huge long long", QVariant(qlonglong(1) << 40), 0xFFFFFFFFu},
        {"negative long long", QVariant(qlonglong(-5)), 0xFFFFFFFBu},
        {"huge negative long long", QVariant(-(qlonglong(1) << 40)), 0x80000000u},
        {"huge unsigned long long", QVariant(qulonglong(1) << 63), 0xFFFFFFFFu},
        {"huge long", QVariant::fromValue(long(1) << 40), 0xFFFFFFFFu},
        {"huge unsigned long", QVariant::fromValue((unsigned long)(1) << 40), 0xFFFFFFFFu},
        {"double", QVariant(3.9), 4u},
        {"double below a half", QVariant(3.4), 3u},
        {"double at a half", QVariant(2.5), 3u},
        {"negative double", QVariant(-2.0), 0xFFFFFFFEu},
        {"float", QVariant(2.6f), 3u},
        {"huge double", QVariant(1e12), 0xFFFFFFFFu},
        {"NaN", QVariant(nan), 0u},
        {"infinity", QVariant(inf), 0xFFFFFFFFu},
        {"minus infinity", QVariant(-inf), 0x80000000u},
        {"NaN float", QVariant(std::numeric_limits<float>::quiet_NaN()), 0u},
        {"number text", QVariant(QStringLiteral("12")), 12u},
        {"huge number text", QVariant(QStringLiteral("99999999999")), 0xFFFFFFFFu},
        {"decimal text", QVariant(QStringLiteral("2.6")), 0u},
        {"negative text", QVariant(QStringLiteral("-1")), 0u},
        {"other text", QVariant(QStringLiteral("twelve")), 0u},
        {"invalid", QVariant(), 0u},
        {"colour", PresetTemplates::colourVariant(RGBData()), 0u},
        {"size", QVariant(QSize(1, 2)), 0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresetTemplates::unsignedFromVariant(c.value), c.read) << c.name;
}

TEST(PresetPropertyValues, OtherReadsTakeTheirTypeOrNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(PresetTemplates::doubleFromVariant(QVariant(nan)), 0.0);
    EXPECT_EQ(PresetTemplates::doubleFromVariant(QVariant(QStringLiteral("x"))), 0.0);
    EXPECT_EQ(PresetTemplates::doubleFromVariant(QVariant(0.25)), 0.25);
    EXPECT_EQ(PresetTemplates::doubleFromVariant(QVariant(QSize())), 0.0);

    EXPECT_EQ(PresetTemplates::boolFromVariant(QVariant(5)), true);
    EXPECT_EQ(PresetTemplates::boolFromVariant(QVariant(0)), false);
    EXPECT_EQ(PresetTemplates::boolFromVariant(QVariant(nan)), false);
    EXPECT_EQ(PresetTemplates::boolFromVariant(QVariant()), std::nullopt);
    EXPECT_EQ(PresetTemplates::boolFromVariant(PresetTemplates::colourVariant(RGBData())),
              std::nullopt);

    using std::chrono::milliseconds;
    const struct
    {
        const char* name;
        QVariant value;
        std::optional<std::int64_t> read;
    } times[] = {
        {"milliseconds", QVariant::fromValue(milliseconds(1500)), 1500},
        {"negative milliseconds", QVariant::fromValue(milliseconds(-3)), -3},
        {"int", QVariant(250), 250},
        {"huge double", QVariant(1e300), std::numeric_limits<std::int64_t>::max()},
        {"huge unsigned long", QVariant::fromValue(~0ul), std::numeric_limits<std::int64_t>::max()},
        {"NaN", QVariant(nan), 0},
        {"text", QVariant(QStringLiteral("soon")), 0},
        {"colour", PresetTemplates::colourVariant(RGBData()), 0},
    };
    for (const auto& c : times)
        EXPECT_EQ(PresetTemplates::millisecondsFromVariant(c.value), c.read) << c.name;

    EXPECT_EQ(PresetTemplates::colourFromVariant(QVariant(5)), RGBData());
    EXPECT_EQ(PresetTemplates::colourFromVariant(
                  PresetTemplates::colourVariant(RGBData::fromRgb(4, 5, 6))),
              RGBData::fromRgb(4, 5, 6));
}

// A value whose type does not convert at all still reads: numbers and times as 0, colours as
// black 00 00 00 FF 80 18 (level and temperature marked set); a boolean read gives nothing.
TEST(PresetPropertyValues, ValuesThatDoNotConvertReadAsZeroOrBlack)
{
    const RGBData black(0, 0, 0, 255, 128, 0x18);
    const struct
    {
        const char* name;
        QVariant value;
    } cases[] = {
        {"list", QVariant(QVariantList{1, 2})},     {"empty list", QVariant(QVariantList{})},
        {"rectangle", QVariant(QRect(1, 2, 3, 4))}, {"size", QVariant(QSize(5, 6))},
        {"point", QVariant(QPoint(7, 8))},          {"invalid", QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PresetTemplates::unsignedFromVariant(c.value), std::optional<std::uint32_t>(0u));
        EXPECT_EQ(PresetTemplates::doubleFromVariant(c.value), std::optional<double>(0.0));
        EXPECT_EQ(PresetTemplates::millisecondsFromVariant(c.value),
                  std::optional<std::int64_t>(0));
        EXPECT_EQ(PresetTemplates::colourFromVariant(c.value), std::optional<RGBData>(black));
        EXPECT_EQ(PresetTemplates::boolFromVariant(c.value), std::nullopt);
    }
}

TEST(PresetPropertyValues, SpeedsMapLinearlyOntoPeriods)
{
    const struct
    {
        double speed;
        std::uint32_t period;
    } cases[] = {{0.5, 55000}, {1.0, 5000}, {0.02, 103000}, {0.0, 103000}, {7.0, 5000}};
    for (const auto& c : cases)
        EXPECT_EQ(PresetTemplates::periodForSpeed(c.speed, 105000), c.period) << c.speed;
    EXPECT_EQ(PresetTemplates::periodForSpeed(std::numeric_limits<double>::quiet_NaN(), 105000),
              103000u);
    EXPECT_DOUBLE_EQ(PresetTemplates::speedForPeriod(55000, 105000), 0.5);
    EXPECT_EQ(PresetTemplates::stepTime(5000, 4), 1250u);
    EXPECT_EQ(PresetTemplates::stepTime(3, 4), 0u);
    EXPECT_EQ(PresetTemplates::stepTime(5000, 0), 0u);
    EXPECT_DOUBLE_EQ(PresetTemplates::fadeFractionOf(10, 5000, 0), 0.0);
}

TEST(PresetMetaTypes, NamesAreRegistered)
{
    PresetTemplates::registerPresetMetaTypes();
    EXPECT_EQ(QMetaType::type("RGBData"), qMetaTypeId<RGBData>());
    EXPECT_EQ(QMetaType::type("std::chrono::milliseconds"),
              qMetaTypeId<std::chrono::milliseconds>());
    EXPECT_EQ(QMetaType::type("Qt::Orientation"), qMetaTypeId<Qt::Orientation>());
    EXPECT_EQ(QMetaType::type("TimelineElType"), qMetaTypeId<TimelineElType>());
}

} // namespace
} // namespace PresetTemplateFamily
