// Static scenes: defaults, the stream form, and the older layouts: the name before version 300,
// the third number from version 377, the DALI values of versions 92 to 501 handed to the legacy
// record, and the skew numbers behind the look up to version 183.
#include "model/programming/static_scene.h"

#include "model/legacy_streamed_data.h"
#include "model/model_stream_support.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

// An empty look as archives 112 to 119 and 132 to 183 store it.
void oldEmptyLook(Bytes& bytes, quint16 fade)
{
    bytes.tag(173).block(Archive::Codes::Vector, 0).u16(fade).u16(0).u16(0);
    bytes.block(Archive::Codes::Map, 0).block(Archive::Codes::Vector, 0);
    bytes.block(Archive::Codes::Vector, 0);
}

// One DALI value of archives 120 to 172: level form, level, fade code.
void oldDaliValues(Bytes& bytes, quint32 key)
{
    bytes.block(Archive::Codes::Map, 1).u32(key).tag(275).u8(0).u8(200).u8(3);
}

} // namespace

TEST(StaticScene, Defaults)
{
    const StaticScene scene;
    EXPECT_TRUE(scene.isRecordable());
    EXPECT_EQ(scene.look().fadeTime, 0);
    EXPECT_EQ(scene.secondNumber(), 0xFFFFFFFFu);
    EXPECT_EQ(scene.thirdNumber(), 0);
    EXPECT_EQ(scene.typeCode(), 191);
}

TEST(StaticScene, StreamFormRoundTripAndClone)
{
    StaticScene scene;
    scene.setUserObjectId(UserObjectId(3, QStringLiteral("Warm")));
    scene.setSecondNumber(5);
    scene.setThirdNumber(-2);
    scene.look().setFadeTime(250);
    scene.setRecordable(false);
    Bytes expected;
    expected.tag(441).u32(3).text(QStringLiteral("Warm")).u32(5).i16(-2);
    expected.raw(writeBytes([&](OutStream& out) { Archive::writeValue(out, scene.look()); }));
    expected.boolean(false);
    EXPECT_EQ(writeBytes([&](OutStream& out) { scene.streamOut(out); }), expected.bytes());
    scene.id = 2;
    for (const auto& copy :
         {ModelTest::objectRoundTrip(scene), std::unique_ptr<StaticScene>(scene.clone())}) {
        EXPECT_EQ(copy->userObjectId(), scene.userObjectId());
        EXPECT_EQ(copy->thirdNumber(), -2);
        EXPECT_EQ(copy->look(), scene.look());
        EXPECT_FALSE(copy->isRecordable());
    }
}

TEST(StaticScene, Version150TakesTheSkewBehindTheLookAndHandsOverTheDaliValues)
{
    Bytes bytes;
    bytes.text(QStringLiteral("Old")).u16(9).u32(4);
    oldEmptyLook(bytes, 10);
    oldDaliValues(bytes, 33);
    bytes.u16(6).u16(2);
    const auto legacy = std::make_shared<LegacyStreamedData>();
    StaticScene scene;
    EXPECT_TRUE(readBytes(
        bytes.bytes(), 150, [&](InStream& in) { scene.streamIn(in); }, legacy, 7));
    EXPECT_EQ(scene.userObjectId(), UserObjectId(9, QStringLiteral("Old")));
    EXPECT_EQ(scene.secondNumber(), 4u);
    EXPECT_EQ(scene.thirdNumber(), 0);
    EXPECT_EQ(scene.look().skewSteps, 6);
    EXPECT_EQ(scene.look().skewGroupSize, 2);
    EXPECT_TRUE(scene.isRecordable());
    ASSERT_EQ(legacy->staticSceneDaliValues.count(7), 1u);
    EXPECT_EQ(legacy->staticSceneDaliValues.at(7).count(33), 1u);
    EXPECT_TRUE(scene.look().daliEls.empty());

    // A second read under the same id replaces the entry; without a record the values are
    // read and dropped.
    Bytes second;
    second.text(QStringLiteral("Old")).u16(9).u32(4);
    oldEmptyLook(second, 10);
    second.block(Archive::Codes::Map, 0).u16(6).u16(2);
    EXPECT_TRUE(readBytes(
        second.bytes(), 150, [&](InStream& in) { scene.streamIn(in); }, legacy, 7));
    EXPECT_TRUE(legacy->staticSceneDaliValues.at(7).empty());
    EXPECT_TRUE(readBytes(bytes.bytes(), 150, [&](InStream& in) { scene.streamIn(in); }));
}

TEST(StaticScene, ThirdNumberFromVersion377)
{
    for (quint16 version : {376, 377}) {
        SCOPED_TRACE(version);
        StaticScene scene;
        scene.setThirdNumber(12);
        Bytes bytes;
        bytes.tag(441).u32(1).text(QStringLiteral("s")).u32(2);
        if (version >= 377)
            bytes.i16(12);
        StaticScene read;
        // The look of 376 and 377 is the current one without the DALI entries.
        const QByteArray current =
            writeBytes([&](OutStream& out) { Archive::writeValue(out, Look()); });
        bytes.raw(current.left(current.size() - 6));
        bytes.block(Archive::Codes::Map, 0).boolean(false);
        EXPECT_TRUE(readBytes(bytes.bytes(), version, [&](InStream& in) { read.streamIn(in); }));
        EXPECT_EQ(read.thirdNumber(), version >= 377 ? 12 : 0);
        EXPECT_FALSE(read.isRecordable());
    }
}

TEST(StaticScene, VeryOldLayouts)
{
    Bytes v10;
    v10.text(QStringLiteral("a")).u16(1).u32(99);
    v10.tag(173).block(Archive::Codes::Vector, 0).u16(0).u16(0).u16(0);
    v10.block(Archive::Codes::Vector, 0).u16(1).u16(1);
    StaticScene scene;
    EXPECT_TRUE(readBytes(v10.bytes(), 10, [&](InStream& in) { scene.streamIn(in); }));
    EXPECT_EQ(scene.secondNumber(), 0xFFFFFFFFu);
    Bytes v18;
    v18.text(QStringLiteral("a")).u16(1).u32(5).u32(99);
    v18.tag(173).block(Archive::Codes::Vector, 0).u16(0).u16(0).u16(0);
    v18.block(Archive::Codes::Vector, 0).u16(1).u16(1);
    EXPECT_TRUE(readBytes(v18.bytes(), 18, [&](InStream& in) { scene.streamIn(in); }));
    EXPECT_EQ(scene.secondNumber(), 5u);
}

TEST(StaticScene, TruncatedDaliValuesAreAnError)
{
    Bytes bytes;
    bytes.text(QStringLiteral("Old")).u16(9).u32(4);
    oldEmptyLook(bytes, 10);
    bytes.block(Archive::Codes::Map, 1000000).u32(1);
    StaticScene scene;
    EXPECT_THROW(readBytes(bytes.bytes(), 150, [&](InStream& in) { scene.streamIn(in); }),
                 std::exception);
}
