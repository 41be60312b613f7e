// Taggable objects: the tag bits grown and cleared, the bit-vector form byte for byte, round
// trips, clones and hostile bit counts.
#include "model_stream_support.h"

#include "model/taggable_object.h"

#include <memory>

using namespace ModelTest;

TEST(TaggableObjectTest, SettingATagPastTheEndGrowsTheSet)
{
    TaggableObject object;
    EXPECT_EQ(object.typeCode(), 673);
    EXPECT_EQ(object.tags().size(), 0u);
    object.setTag(200, true);
    EXPECT_EQ(object.tags().size(), 201u);
    EXPECT_EQ(object.tags().count(), 1u);
    EXPECT_TRUE(object.hasTag(200));
    EXPECT_FALSE(object.hasTag(199));
    EXPECT_FALSE(object.hasTag(5000));

    // Block 24: the count, then 26 bytes, bit 200 the lowest bit of the last one.
    QByteArray bits(26, '\0');
    bits[25] = 0x01;
    EXPECT_EQ(writeBytes([&](OutStream& out) { object.streamOut(out); }),
              Bytes().tag(24).u32(201).raw(bits).bytes());
}

TEST(TaggableObjectTest, ClearsAndTogglesChangeOnlyWhatTheyMay)
{
    TaggableObject object;
    object.setTags(TaggableObject::Tags(10));
    object.setTag(3, true);
    object.setTag(200, false);
    EXPECT_EQ(object.tags().size(), 10u);
    object.setTag(3, false);
    EXPECT_FALSE(object.hasTag(3));

    object.toggleTag(40);
    EXPECT_TRUE(object.hasTag(40));
    object.toggleTag(40);
    EXPECT_FALSE(object.hasTag(40));
    EXPECT_EQ(object.tags().size(), 41u);

    const TaggableObject::Tags before = object.tags();
    object.setTag(0xFFFFFFFF, true);
    object.setTag(0xFFFFFFFF, false);
    object.toggleTag(0xFFFFFFFF);
    EXPECT_EQ(object.tags(), before);
}

TEST(TaggableObjectTest, RoundTripsAndClones)
{
    TaggableObject object;
    for (std::uint32_t id : {0u, 7u, 63u, 64u, 130u})
        object.setTag(id, true);
    object.setTag(200, false);
    object.id = 5;
    // The text stream carries no bit vectors: the binary stream alone.
    for (const auto& copy :
         {objectRoundTrip(object), std::unique_ptr<TaggableObject>(object.clone())}) {
        EXPECT_EQ(copy->tags(), object.tags());
        EXPECT_EQ(copy->tags().size(), 131u);
    }
    EXPECT_EQ(std::unique_ptr<TaggableObject>(object.clone())->id, Archive::INVALID_OBJECT);

    // An empty set is a count of 0 and no bytes.
    EXPECT_EQ(writeBytes([](OutStream& out) { TaggableObject().streamOut(out); }),
              Bytes().tag(24).u32(0).bytes());
}

TEST(TaggableObjectTest, BitCountBeyondTheStreamIsRefused)
{
    for (quint32 count : {25u, 1000u, 0xFFFFFFFFu}) {
        const QByteArray bytes = Bytes().tag(24).u32(count).raw(QByteArray(3, '\x7F')).bytes();
        TaggableObject object;
        EXPECT_EQ(errorOf([&] {
                      readBytes(bytes, currentVersion, [&](InStream& in) { object.streamIn(in); });
                  }),
                  "Error reading from file")
            << count;
    }
    // A count the bytes hold reads, and bits past the count stay clear.
    TaggableObject object;
    EXPECT_TRUE(readBytes(Bytes().tag(24).u32(12).raw(QByteArray(2, '\xFF')).bytes(),
                          currentVersion, [&](InStream& in) { object.streamIn(in); }));
    EXPECT_EQ(object.tags().size(), 12u);
    EXPECT_EQ(object.tags().count(), 12u);
}
