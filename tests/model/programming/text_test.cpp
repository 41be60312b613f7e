// Text slotTable, dynamic text templates and text properties: the template parser, the mixed
// markers of merge and apply, and the stream forms.
#include "model/programming/dynamic_text.h"
#include "model/programming/text_properties.h"
#include "model/programming/text_slot_values.h"

#include "model/model_stream_support.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

using Part = DynamicTextPart;

std::vector<DynamicTextPart> partsOf(const QString& text)
{
    DynamicText dynamic;
    dynamic.setText(text);
    EXPECT_EQ(dynamic.text(), text);
    return std::vector<DynamicTextPart>(dynamic.parts().begin(), dynamic.parts().end());
}

} // namespace

TEST(DynamicText, TemplatesParseIntoParts)
{
    struct Case
    {
        const char* text;
        std::vector<DynamicTextPart> parts;
    };
    const Case cases[] = {
        {"", {}},
        {"Hello <name>!", {Part::literal("Hello "), Part::slot("name"), Part::literal("!")}},
        {"\\<a b c\\>", {Part::literal("<a b c")}},
        {"<>", {}},
        {"<<a>", {Part::slot("a")}},
        {"a<b", {Part::literal("a")}},
        {"a>b", {Part::literal("ab")}},
        {"\\\\<x>", {Part::literal("\\"), Part::slot("x")}},
        {"<a\\>b>", {Part::slot("a"), Part::literal("b")}},
        {"<time> and <date>", {Part::slot("time"), Part::literal(" and "), Part::slot("date")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(partsOf(QString::fromUtf8(c.text)), c.parts);
    }
}

TEST(DynamicText, MixedMarker)
{
    DynamicText text;
    text.setText(QString());
    EXPECT_FALSE(text.isMixed());
    text.setMixed();
    EXPECT_TRUE(text.isMixed());
    EXPECT_TRUE(text.text().isEmpty());
    ASSERT_EQ(text.parts().size(), 1u);
    EXPECT_EQ(text.parts().front(), DynamicTextPart(DynamicTextPart::Mixed, QString()));
}

TEST(DynamicText, StreamFormAndRoundTrip)
{
    DynamicText text;
    text.setText(QStringLiteral("A<b>"));
    Bytes expected;
    expected.tag(197).text(QStringLiteral("A<b>")).block(Archive::Codes::List, 2);
    expected.tag(198).u8(1).text(QStringLiteral("A")).tag(198).u8(2).text(QStringLiteral("b"));
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, text); }),
              expected.bytes());
    EXPECT_EQ(ModelTest::binaryRoundTrip(text), text);
}

TEST(TextSlotValues, SetAndRemove)
{
    TextSlotValues slotTable;
    slotTable.setSlotValue(QStringLiteral("absent"), QString());
    EXPECT_TRUE(slotTable.values().empty());
    EXPECT_TRUE(slotTable.slotValue(QStringLiteral("absent")).isEmpty());
    slotTable.setSlotValue(QStringLiteral("b"), QStringLiteral("1"));
    slotTable.setSlotValue(QStringLiteral("a"), QStringLiteral("2"));
    slotTable.setSlotValue(QStringLiteral("b"), QStringLiteral("3"));
    EXPECT_EQ(slotTable.slotValue(QStringLiteral("b")), QStringLiteral("3"));
    slotTable.setSlotValue(QStringLiteral("b"), QString());
    EXPECT_EQ(slotTable.values().size(), 1u);
    EXPECT_EQ(slotTable.typeCode(), 207);
}

TEST(TextSlotValues, StreamFormRepeatedNamesAndRoundTrip)
{
    TextSlotValues slotTable;
    slotTable.setSlotValue(QStringLiteral("b"), QStringLiteral("1"));
    slotTable.setSlotValue(QStringLiteral("a"), QStringLiteral("2"));
    Bytes expected;
    expected.block(Archive::Codes::Map, 2).text(QStringLiteral("a")).text(QStringLiteral("2"));
    expected.text(QStringLiteral("b")).text(QStringLiteral("1"));
    EXPECT_EQ(writeBytes([&](OutStream& out) { slotTable.streamOut(out); }), expected.bytes());
    EXPECT_EQ(ModelTest::textRoundTrip(slotTable)->values(), slotTable.values());

    Bytes repeated;
    repeated.block(Archive::Codes::Map, 2).text(QStringLiteral("a")).text(QStringLiteral("x"));
    repeated.text(QStringLiteral("a")).text(QStringLiteral("y"));
    TextSlotValues read;
    read.setSlotValue(QStringLiteral("old"), QStringLiteral("gone"));
    EXPECT_TRUE(readBytes(repeated.bytes(), 738, [&](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.values(), (TextSlotValues::Values{{QStringLiteral("a"), QStringLiteral("y")}}));

    Bytes truncated;
    truncated.block(Archive::Codes::Map, 1000000).text(QStringLiteral("a"));
    EXPECT_THROW(readBytes(truncated.bytes(), 738, [&](InStream& in) { read.streamIn(in); }),
                 std::exception);
}

TEST(TextProperties, DefaultsStreamWidthsAndRoundTrip)
{
    TextProperties properties;
    EXPECT_EQ(properties.font, -1);
    EXPECT_EQ(properties.value10, 4);
    properties.font = 12;
    properties.choice2 = 4;
    properties.switch3 = 1;
    properties.choice4 = 2;
    properties.choice5 = 1;
    properties.switch6 = 1;
    properties.quantity8 = -300;
    properties.changeBehaviour = TextProperties::OnRelease;
    properties.value10 = 9;
    Bytes expected;
    expected.tag(195).u32(12).u8(4).u8(1).u8(2).u8(1).u8(1).u8(0).i32(-300).u8(2).u16(9);
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, properties); }),
              expected.bytes());
    EXPECT_EQ(ModelTest::binaryRoundTrip(properties), properties);
    EXPECT_EQ(ModelTest::binaryRoundTrip(TextProperties()), TextProperties());
}

TEST(TextProperties, MergeSetsEveryMarker)
{
    TextProperties a;
    TextProperties b;
    b.font = 3;
    b.choice2 = 1;
    b.switch3 = 1;
    b.choice4 = 1;
    b.choice5 = 1;
    b.switch6 = 1;
    b.switch7 = 1;
    b.quantity8 = 1;
    b.changeBehaviour = 1;
    b.value10 = 1;
    a.mergeMixed(b);
    const std::vector<std::int64_t> fields = {
        a.font,    a.choice2, a.switch3,   a.choice4,         a.choice5,
        a.switch6, a.switch7, a.quantity8, a.changeBehaviour, a.value10};
    EXPECT_EQ(fields, (std::vector<std::int64_t>{-8, 5, 2, 3, 2, 2, 2, 2147483647, 3, 0xFFFF}));
}

TEST(TextProperties, ApplyCopiesOnlyDefinedFields)
{
    TextProperties a;
    TextProperties b = a;
    b.value10 = 7;
    TextProperties merged = a;
    merged.mergeMixed(b);
    EXPECT_EQ(merged.value10, 0xFFFF);
    EXPECT_EQ(merged.font, -1);

    TextProperties edited = merged;
    edited.font = 5;
    edited.quantity8 = TextProperties::mixedQuantity8;
    TextProperties target;
    target.value10 = 42;
    target.quantity8 = 17;
    target.applyDefined(edited);
    EXPECT_EQ(target.value10, 42);
    EXPECT_EQ(target.quantity8, 17);
    EXPECT_EQ(target.font, 5);
    EXPECT_EQ(target.changeBehaviour, 0);
}
