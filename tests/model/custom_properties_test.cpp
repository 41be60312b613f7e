// Custom properties: the value and property operations with their edge cases, the limits that
// the stored counts set (refused edits, a writer that never writes a wrong count), and the
// stored form with one-byte value counts up to version 22 and merging of repeated entries.
#include "model_stream_support.h"

#include "model/custom_properties.h"

#include "zelkor_core/containers/bitvector.h"

#include <memory>

using namespace ModelTest;

namespace {

constexpr std::uint32_t sceneKind = 6;
constexpr std::uint32_t timelineKind = 14;

bitvector customPropertyIds(std::initializer_list<std::size_t> ids)
{
    bitvector bits(64);
    for (std::size_t id : ids)
        bits.set(id);
    return bits;
}

} // namespace

TEST(CustomPropertiesTest, ValuesAreSetOnlyOnExistingProperties)
{
    CustomProperties properties;
    EXPECT_FALSE(properties.setValue(sceneKind, 1, QStringLiteral("Zone"), QStringLiteral("A")));
    EXPECT_TRUE(properties.properties().empty());

    EXPECT_TRUE(properties.addProperty(sceneKind, QStringLiteral("Zone")));
    EXPECT_FALSE(properties.addProperty(sceneKind, QStringLiteral("Zone")));
    EXPECT_TRUE(properties.addProperty(sceneKind, QStringLiteral("Area")));
    EXPECT_EQ(properties.propertyNames(sceneKind),
              (QStringList{QStringLiteral("Area"), QStringLiteral("Zone")}));
    EXPECT_EQ(properties.propertyCount(sceneKind), 2);
    EXPECT_EQ(properties.propertyCount(timelineKind), 0);
    EXPECT_TRUE(properties.propertyNames(timelineKind).isEmpty());

    EXPECT_TRUE(properties.setValue(sceneKind, 1, QStringLiteral("Zone"), QStringLiteral("A")));
    EXPECT_EQ(properties.value(sceneKind, 1, QStringLiteral("Zone")), QStringLiteral("A"));
    EXPECT_EQ(properties.valuesOf(sceneKind, 1),
              (CustomProperties::NamedValues{{QStringLiteral("Zone"), QStringLiteral("A")}}));

    // An empty value erases the entry.
    EXPECT_TRUE(properties.setValue(sceneKind, 1, QStringLiteral("Zone"), QString()));
    EXPECT_TRUE(properties.value(sceneKind, 1, QStringLiteral("Zone")).isEmpty());
    EXPECT_TRUE(properties.valuesOf(sceneKind, 1).empty());
    EXPECT_TRUE(properties.properties().at(sceneKind).at(QStringLiteral("Zone")).empty());

    properties.removeProperty(sceneKind, QStringLiteral("Area"));
    EXPECT_EQ(properties.propertyNames(sceneKind), QStringList{QStringLiteral("Zone")});
}

TEST(CustomPropertiesTest, RenameTakesOverTheValues)
{
    CustomProperties properties;
    properties.addProperty(sceneKind, QStringLiteral("A"));
    properties.addProperty(sceneKind, QStringLiteral("B"));
    properties.setValue(sceneKind, 1, QStringLiteral("A"), QStringLiteral("from A"));
    properties.setValue(sceneKind, 2, QStringLiteral("B"), QStringLiteral("from B"));

    properties.renameProperty(sceneKind, QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_EQ(properties.propertyNames(sceneKind), QStringList{QStringLiteral("B")});
    EXPECT_EQ(properties.value(sceneKind, 1, QStringLiteral("B")), QStringLiteral("from A"));
    EXPECT_TRUE(properties.value(sceneKind, 2, QStringLiteral("B")).isEmpty());

    // A missing old name and a rename onto itself change nothing.
    properties.renameProperty(sceneKind, QStringLiteral("missing"), QStringLiteral("B"));
    properties.renameProperty(sceneKind, QStringLiteral("B"), QStringLiteral("B"));
    EXPECT_EQ(properties.value(sceneKind, 1, QStringLiteral("B")), QStringLiteral("from A"));
    properties.renameProperty(sceneKind, QStringLiteral("B"), QStringLiteral("C"));
    EXPECT_EQ(properties.propertyNames(sceneKind), QStringList{QStringLiteral("C")});
}

TEST(CustomPropertiesTest, CommonValueOverASet)
{
    CustomProperties properties;
    properties.addProperty(sceneKind, QStringLiteral("Zone"));
    properties.setValue(sceneKind, 3, QStringLiteral("Zone"), QStringLiteral("North"));
    const QString zone = QStringLiteral("Zone");
    EXPECT_TRUE(properties.commonValue(sceneKind, zone, customPropertyIds({3, 5})).isEmpty());
    properties.setValue(sceneKind, 5, zone, QStringLiteral("North"));
    EXPECT_EQ(properties.commonValue(sceneKind, zone, customPropertyIds({3, 5})),
              QStringLiteral("North"));
    EXPECT_TRUE(properties.commonValue(sceneKind, zone, customPropertyIds({})).isEmpty());
    EXPECT_TRUE(properties.commonValue(timelineKind, zone, customPropertyIds({3})).isEmpty());
    properties.setValue(sceneKind, 5, zone, QStringLiteral("South"));
    EXPECT_TRUE(properties.commonValue(sceneKind, zone, customPropertyIds({3, 5})).isEmpty());

    EXPECT_TRUE(properties.setValues(sceneKind, zone, customPropertyIds({1, 3, 5}),
                                     QStringLiteral("East")));
    EXPECT_EQ(properties.commonValue(sceneKind, zone, customPropertyIds({1, 3, 5})),
              QStringLiteral("East"));
}

TEST(CustomPropertiesTest, TakeRestoreAndCopyValues)
{
    CustomProperties properties;
    properties.addProperty(timelineKind, QStringLiteral("A"));
    properties.addProperty(timelineKind, QStringLiteral("B"));
    properties.setValue(timelineKind, 8, QStringLiteral("A"), QStringLiteral("a8"));
    properties.setValue(timelineKind, 8, QStringLiteral("B"), QStringLiteral("b8"));
    properties.setValue(timelineKind, 9, QStringLiteral("B"), QStringLiteral("b9"));

    const CustomProperties::NamedValues taken = properties.takeValuesOf(timelineKind, 8);
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_TRUE(properties.valuesOf(timelineKind, 8).empty());

    // A removed property comes back holding just the restored value; empty values are skipped.
    properties.removeProperty(timelineKind, QStringLiteral("A"));
    CustomProperties::NamedValues restored = taken;
    restored[QStringLiteral("C")] = QString();
    EXPECT_TRUE(properties.restoreValues(timelineKind, 8, restored));
    EXPECT_EQ(properties.valuesOf(timelineKind, 8), taken);
    EXPECT_EQ(properties.propertyCount(timelineKind), 2);

    // An object's own value wins over a restored or copied one.
    properties.setValue(timelineKind, 8, QStringLiteral("B"), QStringLiteral("own"));
    EXPECT_TRUE(properties.restoreValues(timelineKind, 8, taken));
    EXPECT_EQ(properties.value(timelineKind, 8, QStringLiteral("B")), QStringLiteral("own"));
    EXPECT_TRUE(properties.copyValues(timelineKind, 8, 9));
    EXPECT_EQ(properties.value(timelineKind, 9, QStringLiteral("A")), QStringLiteral("a8"));
    EXPECT_EQ(properties.value(timelineKind, 9, QStringLiteral("B")), QStringLiteral("b9"));

    // Nothing happens for a kind without an entry.
    EXPECT_TRUE(properties.restoreValues(sceneKind, 1, taken));
    EXPECT_EQ(properties.properties().count(sceneKind), 0u);
}

TEST(CustomPropertiesTest, EditsBeyondTheLimitsAreRefused)
{
    CustomProperties properties;
    for (std::uint32_t kind = 0; kind < 255; ++kind)
        ASSERT_TRUE(properties.addProperty(kind, QStringLiteral("p")));
    EXPECT_FALSE(properties.addProperty(255, QStringLiteral("p")));
    EXPECT_EQ(properties.properties().size(), 255u);

    for (int i = 1; i < 255; ++i)
        ASSERT_TRUE(properties.addProperty(0, QString::number(i)));
    EXPECT_FALSE(properties.addProperty(0, QStringLiteral("one too many")));
    EXPECT_EQ(properties.propertyCount(0), 255);
    CustomProperties::NamedValues fresh{{QStringLiteral("new"), QStringLiteral("v")}};
    EXPECT_FALSE(properties.restoreValues(0, 1, fresh));
    EXPECT_EQ(properties.propertyCount(0), 255);

    const QString p = QStringLiteral("p");
    for (std::uint32_t id = 0; id < 65535; ++id)
        ASSERT_TRUE(properties.setValue(1, id, p, QStringLiteral("v")));
    EXPECT_FALSE(properties.setValue(1, 70000, p, QStringLiteral("v")));
    EXPECT_TRUE(properties.setValue(1, 10, p, QStringLiteral("changed"))); // overwrites
    EXPECT_TRUE(properties.setValues(1, p, customPropertyIds({3, 63}), QStringLiteral("x")));
    bitvector beyond(70002);
    beyond.set(70000);
    beyond.set(5);
    EXPECT_FALSE(properties.setValues(1, p, beyond, QStringLiteral("x")));
    EXPECT_EQ(properties.value(1, 5, p), QStringLiteral("v"));
    properties.addProperty(1, QStringLiteral("q"));
    properties.setValue(1, 10, QStringLiteral("q"), QStringLiteral("w"));
    EXPECT_FALSE(properties.copyValues(1, 10, 70000));
    EXPECT_TRUE(properties.value(1, 70000, QStringLiteral("q")).isEmpty());
    EXPECT_EQ(properties.properties().at(1).at(p).size(), 65535u);
}

TEST(CustomPropertiesTest, CountsAtTheLimitsAndStreamsMergingPastThem)
{
    CustomProperties properties;
    properties.addProperty(2, QStringLiteral("p"));
    for (std::uint32_t id = 0; id < 65535; ++id)
        properties.setValue(2, id, QStringLiteral("p"), QStringLiteral("v"));
    const QByteArray full = writeBytes([&](OutStream& out) { properties.streamOut(out); });
    // One kind: its number, one property, the name and the full u16 count.
    EXPECT_EQ(full.left(6), Bytes().u8(1).u32(2).u8(1).bytes());
    const int countAt = 6 + Bytes().text(QStringLiteral("p")).bytes().size();
    EXPECT_EQ(full.mid(countAt, 2), Bytes().u16(65535).bytes());
    CustomProperties copy;
    ASSERT_TRUE(readBytes(full, currentVersion, [&](InStream& in) { copy.streamIn(in); }));
    EXPECT_EQ(copy, properties);

    // The same kind and property again with one more object: past what a count can hold.
    const QByteArray merged = Bytes()
                                  .u8(2)
                                  .raw(full.mid(1))
                                  .u32(2)
                                  .u8(1)
                                  .text(QStringLiteral("p"))
                                  .u16(1)
                                  .u32(90000)
                                  .text(QStringLiteral("v"))
                                  .bytes();
    CustomProperties overfull;
    EXPECT_EQ(errorOf([&] {
                  readBytes(merged, currentVersion, [&](InStream& in) { overfull.streamIn(in); });
              }),
              "Error reading from file");

    CustomProperties manyKinds;
    for (std::uint32_t kind = 0; kind < 255; ++kind)
        manyKinds.addProperty(kind, QStringLiteral("p"));
    const QByteArray kinds = writeBytes([&](OutStream& out) { manyKinds.streamOut(out); });
    EXPECT_EQ(quint8(kinds.at(0)), 255);
    CustomProperties kindsCopy;
    ASSERT_TRUE(readBytes(kinds, currentVersion, [&](InStream& in) { kindsCopy.streamIn(in); }));
    EXPECT_EQ(kindsCopy, manyKinds);
}

TEST(CustomPropertiesTest, StoredFormByteForByteAndByVersion)
{
    CustomProperties properties;
    properties.addProperty(timelineKind, QStringLiteral("Zone"));
    properties.addProperty(timelineKind, QStringLiteral("Empty"));
    properties.addProperty(sceneKind, QStringLiteral("Cue"));
    properties.setValue(timelineKind, 4, QStringLiteral("Zone"), QStringLiteral("N"));
    properties.setValue(timelineKind, 2, QStringLiteral("Zone"), QStringLiteral("S"));
    properties.setValue(sceneKind, 1, QStringLiteral("Cue"), QStringLiteral("go"));
    const QByteArray expected = Bytes()
                                    .u8(2)
                                    .u32(sceneKind)
                                    .u8(1)
                                    .text(QStringLiteral("Cue"))
                                    .u16(1)
                                    .u32(1)
                                    .text(QStringLiteral("go"))
                                    .u32(timelineKind)
                                    .u8(2)
                                    .text(QStringLiteral("Empty"))
                                    .u16(0)
                                    .text(QStringLiteral("Zone"))
                                    .u16(2)
                                    .u32(2)
                                    .text(QStringLiteral("S"))
                                    .u32(4)
                                    .text(QStringLiteral("N"))
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { properties.streamOut(out); }), expected);
    EXPECT_EQ(*objectRoundTrip(properties), properties);
    EXPECT_EQ(*textRoundTrip(properties), properties);
    std::unique_ptr<CustomProperties> clone(properties.clone());
    EXPECT_EQ(*clone, properties);

    // Up to version 22 value counts are one byte; repeated entries merge, a repeated object
    // keeps the later text, and an empty stored text stays as read.
    const QByteArray old = Bytes()
                               .u8(2)
                               .u32(sceneKind)
                               .u8(1)
                               .text(QStringLiteral("Cue"))
                               .u8(2)
                               .u32(1)
                               .text(QStringLiteral("first"))
                               .u32(1)
                               .text(QStringLiteral("second"))
                               .u32(sceneKind)
                               .u8(1)
                               .text(QStringLiteral("Other"))
                               .u8(1)
                               .u32(3)
                               .text(QString())
                               .bytes();
    CustomProperties read;
    ASSERT_TRUE(readBytes(old, 22, [&](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.propertyNames(sceneKind),
              (QStringList{QStringLiteral("Cue"), QStringLiteral("Other")}));
    EXPECT_EQ(read.value(sceneKind, 1, QStringLiteral("Cue")), QStringLiteral("second"));
    EXPECT_EQ(read.properties().at(sceneKind).at(QStringLiteral("Other")).count(3), 1u);
}
