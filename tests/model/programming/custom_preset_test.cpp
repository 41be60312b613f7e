// Custom presets: the stream form with the byte array of version 69, value equality per kind,
// and the map operations that refresh definitions and fold and apply multi-selections.
#include "model/programming/custom_preset.h"

#include "model/model_stream_support.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

CustomPresetValue integerValue(std::int32_t value, std::int32_t a, std::int32_t b, std::int32_t c,
                               std::uint16_t attribute = 1)
{
    CustomPresetValue v;
    v.setKind(CustomPresetValue::Integer);
    v.attribute = attribute;
    v.integers = {value, a, b, c};
    return v;
}

CustomPresetValue realValue(double value, std::uint8_t byte = 0)
{
    CustomPresetValue v;
    v.setKind(CustomPresetValue::Real);
    v.reals = {value, 0.0, 1.0};
    v.realByte = byte;
    return v;
}

CustomPresetValue colourValue(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    CustomPresetValue v;
    v.setKind(CustomPresetValue::Colour);
    v.rgb = {r, g, b};
    return v;
}

CustomPresetParameters sampleMap()
{
    CustomPresetParameters map;
    CustomPresetValue on;
    on.setKind(CustomPresetValue::Switch);
    on.switchValue = true;
    map.values[QStringLiteral("On")] = on;
    map.values[QStringLiteral("Count")] = integerValue(7, 0, 10, 1);
    map.values[QStringLiteral("Speed")] = realValue(0.5, 2);
    map.values[QStringLiteral("Tint")] = colourValue(1, 2, 3);
    CustomPresetValue gradient;
    gradient.setKind(CustomPresetValue::Gradient);
    gradient.gradient->addPoint(10, RGBData::fromRgb(9, 9, 9));
    map.values[QStringLiteral("Ramp")] = gradient;
    return map;
}

} // namespace

TEST(CustomPreset, DefaultsNameAndTypeCode)
{
    CustomPreset preset;
    EXPECT_EQ(preset.typeCode(), 182);
    EXPECT_TRUE(preset.parameters().values.empty());
    preset.setName(QStringLiteral("two\nwords"));
    EXPECT_EQ(preset.name(), QStringLiteral("two words"));
    const CustomPresetValue value;
    EXPECT_EQ(value.kind, CustomPresetValue::None);
    EXPECT_TRUE(value.common);
}

TEST(CustomPreset, StreamFormAndRoundTrip)
{
    CustomPreset preset;
    preset.setName(QStringLiteral("Mine"));
    preset.setText(QStringLiteral("t"));
    preset.setData(QByteArray("memory"));
    preset.parameters().values[QStringLiteral("Tint")] = colourValue(1, 2, 3);
    Bytes expected;
    expected.text(QStringLiteral("Mine")).text(QStringLiteral("t")).tag(183);
    expected.block(Archive::Codes::Map, 1).text(QStringLiteral("Tint")).tag(184);
    expected.u16(0).u16(3).u8(1).u8(2).u8(3);
    EXPECT_EQ(writeBytes([&](OutStream& out) { preset.streamOut(out); }), expected.bytes());

    preset.parameters() = sampleMap();
    const auto copy = ModelTest::objectRoundTrip(preset);
    EXPECT_EQ(copy->name(), preset.name());
    EXPECT_EQ(copy->parameters(), preset.parameters());
    EXPECT_TRUE(copy->data().isEmpty());
    const std::unique_ptr<CustomPreset> clone(preset.clone());
    EXPECT_EQ(clone->data(), preset.data());
    EXPECT_EQ(clone->parameters(), preset.parameters());
    EXPECT_NE(clone->parameters().values.at(QStringLiteral("Ramp")).gradient.get(),
              preset.parameters().values.at(QStringLiteral("Ramp")).gradient.get());
}

TEST(CustomPreset, Version69DropsTheByteArray)
{
    Bytes bytes;
    bytes.text(QStringLiteral("Old")).text(QString()).value(QByteArray("stored")).tag(183);
    bytes.block(Archive::Codes::Map, 0);
    CustomPreset preset;
    preset.setData(QByteArray("memory"));
    EXPECT_TRUE(readBytes(bytes.bytes(), 69, [&](InStream& in) { preset.streamIn(in); }));
    EXPECT_EQ(preset.name(), QStringLiteral("Old"));
    EXPECT_EQ(preset.data(), QByteArray("memory"));
}

TEST(CustomPreset, ValueEqualityByKind)
{
    EXPECT_FALSE(CustomPresetValue() == CustomPresetValue());
    EXPECT_FALSE(CustomPresetValue() != CustomPresetValue());
    EXPECT_TRUE(realValue(0.5) == realValue(0.5));
    EXPECT_TRUE(realValue(0.5) != realValue(0.5, 1));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(realValue(nan) == realValue(nan));
    EXPECT_TRUE(integerValue(1, 2, 3, 4) != integerValue(1, 2, 3, 5));
    EXPECT_TRUE(integerValue(1, 2, 3, 4, 1) != integerValue(1, 2, 3, 4, 2));
    CustomPresetParameters a = sampleMap();
    CustomPresetParameters b = sampleMap();
    EXPECT_FALSE(a != b);
    b.values[QStringLiteral("Speed")].realByte = 3;
    EXPECT_TRUE(a != b);
}

TEST(CustomPreset, MergeDefinitions)
{
    CustomPresetParameters target;
    target.values[QStringLiteral("Count")] = integerValue(7, 0, 10, 1, 1);
    target.values[QStringLiteral("Kind")] = integerValue(3, 0, 5, 1);
    target.values[QStringLiteral("Gone")] = realValue(1.0);
    CustomPresetParameters definition;
    definition.values[QStringLiteral("Count")] = integerValue(2, -5, 50, 5, 9);
    definition.values[QStringLiteral("Kind")] = realValue(0.25);
    definition.values[QStringLiteral("New")] = colourValue(4, 5, 6);
    mergeDefinitions(target, definition);
    ASSERT_EQ(target.values.size(), 3u);
    const CustomPresetValue& count = target.values.at(QStringLiteral("Count"));
    EXPECT_EQ(count.integers, (std::array<std::int32_t, 4>{7, -5, 50, 5}));
    EXPECT_EQ(count.attribute, 9);
    EXPECT_TRUE(target.values.at(QStringLiteral("Kind")) == realValue(0.25));
    EXPECT_TRUE(target.values.at(QStringLiteral("New")) == colourValue(4, 5, 6));
    EXPECT_EQ(target.values.count(QStringLiteral("Gone")), 0u);
}

TEST(CustomPreset, MarkDifferencesAndApplyEdits)
{
    CustomPresetParameters a = sampleMap();
    CustomPresetParameters b = sampleMap();
    b.values[QStringLiteral("Tint")] = colourValue(1, 2, 4);
    markDifferences(a, b);
    for (const auto& entry : a.values)
        EXPECT_EQ(entry.second.common, entry.first != QStringLiteral("Tint"))
            << entry.first.toStdString();

    CustomPresetParameters edited = a;
    edited.values[QStringLiteral("Count")].integers[0] = 9;
    edited.values[QStringLiteral("Extra")] = colourValue(7, 7, 7);
    edited.values[QStringLiteral("Extra")].common = false;
    CustomPresetParameters target;
    target.values[QStringLiteral("Tint")] = colourValue(50, 50, 50);
    target.values[QStringLiteral("Unedited")] = colourValue(1, 1, 1);
    applyEdits(target, edited);
    EXPECT_TRUE(target.values.at(QStringLiteral("Tint")) == colourValue(50, 50, 50));
    EXPECT_EQ(target.values.at(QStringLiteral("Count")).integers[0], 9);
    EXPECT_EQ(target.values.count(QStringLiteral("Extra")), 0u);
    EXPECT_EQ(target.values.count(QStringLiteral("Unedited")), 0u);
    EXPECT_EQ(target.values.size(), 5u);
}

TEST(CustomPreset, UnknownKindsCarryNoPayloadAndTruncationIsAnError)
{
    Bytes bytes;
    bytes.text(QString()).text(QString()).tag(183).block(Archive::Codes::Map, 2);
    bytes.text(QStringLiteral("a")).tag(184).u16(1).u16(9);
    bytes.text(QStringLiteral("b")).tag(184).u16(1).u16(0).boolean(true);
    CustomPreset preset;
    EXPECT_TRUE(readBytes(bytes.bytes(), 738, [&](InStream& in) { preset.streamIn(in); }));
    EXPECT_EQ(preset.parameters().values.at(QStringLiteral("a")).kind, 9);
    EXPECT_TRUE(preset.parameters().values.at(QStringLiteral("b")).switchValue);

    Bytes truncated;
    truncated.text(QString()).text(QString()).tag(183).block(Archive::Codes::Map, 500000);
    truncated.text(QStringLiteral("a")).tag(184).u16(1).u16(1).i32(1);
    EXPECT_THROW(readBytes(truncated.bytes(), 738, [&](InStream& in) { preset.streamIn(in); }),
                 std::exception);
}
