// Skin property values: the factory by value type, copying across classes, the stored form and
// the registry's default objects.
#include "model/interface/bool_skin_property.h"
#include "model/interface/colour_skin_property.h"
#include "model/interface/double_skin_property.h"
#include "model/interface/image_skin_property.h"
#include "model/interface/int_skin_property.h"
#include "model/interface/string_skin_property.h"

#include "archive/registry.h"
#include "support/stream_bytes.h"

#include <gtest/gtest.h>

namespace {

using StreamBytes::Bytes;

TEST(SkinPropertyTest, CreateMakesDefaultsOfEachValueType)
{
    EXPECT_EQ(SkinProperty::create(0), nullptr);
    EXPECT_EQ(SkinProperty::create(7), nullptr);
    EXPECT_EQ(SkinProperty::create(-1), nullptr);
    for (int valueType = 1; valueType <= 6; ++valueType) {
        const std::unique_ptr<SkinProperty> made = SkinProperty::create(valueType);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->valueType(), valueType);
        EXPECT_EQ(made->typeCode(), 151 + valueType);
        EXPECT_EQ(made->flag(), 1);
        EXPECT_TRUE(made->key().isEmpty());
        EXPECT_TRUE(made->label().isEmpty());
        EXPECT_FALSE(made->value().isValid());
    }
    const auto integer = SkinProperty::create(1);
    const auto& i = dynamic_cast<const IntSkinProperty&>(*integer);
    EXPECT_EQ(i.minimum(), 0);
    EXPECT_EQ(i.maximum(), 99);
    EXPECT_TRUE(i.unit().isEmpty());
    EXPECT_TRUE(i.auxText().isEmpty());
    const auto real = SkinProperty::create(2);
    const auto& d = dynamic_cast<const DoubleSkinProperty&>(*real);
    EXPECT_EQ(d.minimum(), 0.0);
    EXPECT_EQ(d.maximum(), 99.0);
    EXPECT_EQ(d.step(), 1.0);
}

TEST(SkinPropertyTest, RegistryMakesTheSameDefaults)
{
    for (int code = 152; code <= 157; ++code) {
        ASSERT_EQ(Archive::Registry::rootOf(code), Archive::RegistryRoot::SkinProperty);
        std::unique_ptr<SkinProperty> made(
            static_cast<SkinProperty*>(Archive::Registry::create(code)));
        ASSERT_NE(made, nullptr) << code;
        EXPECT_EQ(made->typeCode(), code);
        EXPECT_EQ(made->valueType(), code - 151);
        EXPECT_EQ(made->flag(), 1);
        if (auto* i = dynamic_cast<IntSkinProperty*>(made.get()))
            EXPECT_EQ(i->maximum(), 99);
        if (auto* d = dynamic_cast<DoubleSkinProperty*>(made.get()))
            EXPECT_EQ(d->step(), 1.0);
    }
}

TEST(SkinPropertyTest, CopyAcrossClassesTakesOnlyTheBaseFields)
{
    const IntSkinProperty source("radius", "Corner radius", 5, "px", 2, 40, "aux", 0);
    DoubleSkinProperty target("x", "y", 0.5, "cm", 0, 0.0, 1.0, 0.1);
    target.copyFrom(source);
    EXPECT_EQ(target.key(), QStringLiteral("radius"));
    EXPECT_EQ(target.label(), QStringLiteral("Corner radius"));
    EXPECT_EQ(target.value(), QVariant(5));
    EXPECT_EQ(target.unit(), QStringLiteral("cm"));
    EXPECT_EQ(target.minimum(), 0.0);
    EXPECT_EQ(target.maximum(), 1.0);
    EXPECT_EQ(target.step(), 0.1);
    EXPECT_EQ(target.flag(), 0);

    IntSkinProperty same;
    same.copyFrom(source);
    EXPECT_EQ(same.unit(), QStringLiteral("px"));
    EXPECT_EQ(same.minimum(), 2);
    EXPECT_EQ(same.maximum(), 40);
    EXPECT_EQ(same.auxText(), QStringLiteral("aux"));
    EXPECT_EQ(same.flag(), 1);
}

TEST(SkinPropertyTest, StoredFormAndFlagAfterReading)
{
    const IntSkinProperty integer("borderWidth", "Border width", 3, "px", 0, 99, "", 0);
    Bytes expected;
    expected.text("borderWidth").text("Border width").variant(3).text("px").i32(0).i32(99).text("");
    const QByteArray written =
        StreamBytes::writeBytes([&integer](OutStream& out) { integer.streamOut(out); });
    EXPECT_EQ(written.toHex(), expected.bytes().toHex());
    IntSkinProperty read;
    ASSERT_TRUE(StreamBytes::readBinary(written, StreamBytes::currentVersion,
                                        [&read](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.key(), integer.key());
    EXPECT_EQ(read.value(), QVariant(3));
    EXPECT_EQ(read.unit(), QStringLiteral("px"));
    EXPECT_EQ(read.flag(), 1);

    const DoubleSkinProperty real("opacity", "Opacity", 0.5, "", 1, 0.0, 1.0, 0.1);
    Bytes expectedReal;
    expectedReal.text("opacity").text("Opacity").variant(0.5).text("").value(0.0).value(1.0).value(
        0.1);
    EXPECT_EQ(StreamBytes::writeBytes([&real](OutStream& out) { real.streamOut(out); }).toHex(),
              expectedReal.bytes().toHex());

    const StringSkinProperty font("fontFamily", "Font family", "DejaVu Sans", 0);
    Bytes expectedFont;
    expectedFont.text("fontFamily").text("Font family").variant(QString("DejaVu Sans"));
    const QByteArray fontBytes =
        StreamBytes::writeBytes([&font](OutStream& out) { font.streamOut(out); });
    EXPECT_EQ(fontBytes.toHex(), expectedFont.bytes().toHex());
    StringSkinProperty fontRead;
    ASSERT_TRUE(StreamBytes::readBinary(fontBytes, StreamBytes::currentVersion,
                                        [&fontRead](InStream& in) { fontRead.streamIn(in); }));
    EXPECT_EQ(fontRead.value(), QVariant(QString("DejaVu Sans")));
    EXPECT_EQ(fontRead.flag(), 1);
}

} // namespace
