// Scenes: type names, user scenes, the stream form with the tags first from version 612 and
// last before it, and clones.
#include "model/programming/scene.h"

#include "model/model_stream_support.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

Scene sampleScene()
{
    Scene scene;
    TaggableObject::Tags tags(10);
    tags.set(2);
    tags.set(9);
    scene.setTags(tags);
    scene.setUserObjectId(UserObjectId(4, QStringLiteral("Evening")));
    scene.setType(Scene::Timeline);
    scene.setLocation(SpaceLocation(3, QPointF(1.5, -2.0)));
    scene.setContent(12);
    scene.setVisible(false);
    return scene;
}

void ownFields(Bytes& bytes)
{
    bytes.tag(441).u32(4).text(QStringLiteral("Evening")).u8(2);
    bytes.tag(445).u32(3).value(QPointF(1.5, -2.0)).u32(12).boolean(false);
}

QByteArray tagBytes(const Scene& scene)
{
    return writeBytes([&](OutStream& out) { out << scene.tags(); });
}

} // namespace

TEST(Scene, TypeNamesAndUserScenes)
{
    EXPECT_EQ(Scene::typeName(0), QStringLiteral("Static"));
    EXPECT_EQ(Scene::typeName(1), QStringLiteral("Dynamic"));
    EXPECT_EQ(Scene::typeName(2), QStringLiteral("Timeline"));
    EXPECT_TRUE(Scene::typeName(3).isEmpty());
    EXPECT_TRUE(Scene::typeName(-1).isEmpty());
    Scene scene;
    EXPECT_EQ(scene.type(), 255);
    EXPECT_EQ(scene.content(), 0xFFFFFFFFu);
    EXPECT_TRUE(scene.isVisible());
    EXPECT_EQ(scene.location().spaceId, Archive::INVALID_OBJECT);
    EXPECT_EQ(scene.typeCode(), 446);
    for (std::uint8_t type : {0, 1, 2}) {
        scene.setType(type);
        EXPECT_TRUE(scene.isUserScene()) << int(type);
    }
    scene.setType(Scene::Off);
    EXPECT_FALSE(scene.isUserScene());
    scene.setUserName(QStringLiteral("a\nb"));
    EXPECT_EQ(scene.getUserName(), QStringLiteral("a b"));
}

TEST(Scene, WritesTheTagsFirst)
{
    const Scene scene = sampleScene();
    Bytes expected;
    expected.raw(tagBytes(scene));
    ownFields(expected);
    EXPECT_EQ(writeBytes([&](OutStream& out) { scene.streamOut(out); }), expected.bytes());
}

TEST(Scene, TagsComeLastBeforeVersion612)
{
    const Scene scene = sampleScene();
    Bytes before;
    ownFields(before);
    before.raw(tagBytes(scene));
    Bytes after;
    after.raw(tagBytes(scene));
    ownFields(after);
    struct Case
    {
        quint16 version;
        const QByteArray* bytes;
    };
    for (const Case& c :
         {Case{611, &before.bytes()}, Case{612, &after.bytes()}, Case{738, &after.bytes()}}) {
        SCOPED_TRACE(c.version);
        Scene read;
        EXPECT_TRUE(readBytes(*c.bytes, c.version, [&](InStream& in) { read.streamIn(in); }));
        EXPECT_EQ(read.tags(), scene.tags());
        EXPECT_EQ(read.userObjectId(), scene.userObjectId());
        EXPECT_EQ(read.type(), scene.type());
        EXPECT_EQ(read.location().spaceId, 3u);
        EXPECT_EQ(read.location().position, QPointF(1.5, -2.0));
        EXPECT_EQ(read.content(), 12u);
        EXPECT_FALSE(read.isVisible());
    }
}

TEST(Scene, CloneAndTruncatedStream)
{
    Scene scene = sampleScene();
    scene.id = 5;
    const std::unique_ptr<Scene> copy(scene.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->tags(), scene.tags());
    EXPECT_EQ(copy->content(), scene.content());
    const QByteArray bytes = writeBytes([&](OutStream& out) { scene.streamOut(out); });
    Scene read;
    EXPECT_THROW(
        readBytes(bytes.left(bytes.size() - 3), 738, [&](InStream& in) { read.streamIn(in); }),
        std::exception);
}

TEST(LegacyStreamedData, NewRecordIsEmptyAndLaterValuesReplaceEarlierOnes)
{
    LegacyStreamedData legacy;
    EXPECT_TRUE(legacy.isEmpty());
    legacy.actionTriggerNumbers[4] = 1;
    legacy.actionTriggerNumbers[4] = 2;
    EXPECT_EQ(legacy.actionTriggerNumbers.at(4), 2);
    EXPECT_FALSE(legacy.isEmpty());
    LegacyStreamedData word;
    word.unreadWord = 1;
    EXPECT_FALSE(word.isEmpty());
}
