// Media clips: the current stored form and every older one, with the legacy media ids they
// hand to the load's collector and the old tail they drop.
#include "model_stream_support.h"

#include "model/media_clip.h"

#include <memory>

using namespace ModelTest;

namespace {

const QUuid clipResource("{6f1c2a9e-4b1d-4c55-9a47-0d8e3b2c1f10}");

} // namespace

TEST(MediaClipTest, NewClipAndCurrentForm)
{
    const MediaClip empty;
    EXPECT_EQ(getArrayIdForType<MediaClip>(), 7u);
    EXPECT_EQ(writeBytes([&](OutStream& out) { empty.streamOut(out); }),
              Bytes().tag(441).u32(0).text(QString()).uuid(QUuid()).text(QString()).bytes());

    MediaClip clip;
    clip.setUserId(UserObjectId(12, QStringLiteral("Waves")));
    clip.setUserName(QStringLiteral("Slow\nwaves"));
    clip.setResourceId(clipResource);
    clip.setResourceName(QStringLiteral("waves.mp4"));
    EXPECT_EQ(clip.getUserName(), QStringLiteral("Slow waves"));
    const QByteArray expected = Bytes()
                                    .tag(441)
                                    .u32(12)
                                    .text(QStringLiteral("Slow waves"))
                                    .uuid(clipResource)
                                    .text(QStringLiteral("waves.mp4"))
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { clip.streamOut(out); }), expected);
    for (const auto& copy : {objectRoundTrip(clip), textRoundTrip(clip)}) {
        EXPECT_EQ(copy->userId(), clip.userId());
        EXPECT_EQ(copy->resourceId(), clipResource);
        EXPECT_EQ(copy->resourceName(), clip.resourceName());
    }
    std::unique_ptr<MediaClip> clone(clip.clone());
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(clone->resourceName(), clip.resourceName());
}

TEST(MediaClipTest, OlderFormsByVersion)
{
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        UserObjectId userId;
        QUuid resource;
        QString resourceName;
    };
    const QString name = QStringLiteral("Sky");
    const Case cases[] = {
        // Name before number, untagged; no tail after 107.
        {200, Bytes().text(name).u32(3).uuid(clipResource).text(QStringLiteral("sky.png")).bytes(),
         UserObjectId(3, name), clipResource, QStringLiteral("sky.png")},
        // Tail of two doubles, two u32 and a text.
        {100,
         Bytes()
             .text(name)
             .u32(4)
             .uuid(clipResource)
             .text(QStringLiteral("sky.png"))
             .value(1.5)
             .value(2.5)
             .u32(7)
             .u32(8)
             .text(QStringLiteral("old"))
             .bytes(),
         UserObjectId(4, name), clipResource, QStringLiteral("sky.png")},
        {99,
         Bytes()
             .text(name)
             .u32(4)
             .uuid(clipResource)
             .text(QStringLiteral("sky.png"))
             .value(1.5)
             .value(2.5)
             .u32(7)
             .u32(8)
             .bytes(),
         UserObjectId(4, name), clipResource, QStringLiteral("sky.png")},
        // A discarded text, then only the two doubles.
        {11, Bytes().text(name).u32(5).text(QStringLiteral("gone")).value(0.0).value(1.0).bytes(),
         UserObjectId(5, name), QUuid(), QString()},
        {14,
         Bytes()
             .text(name)
             .u32(5)
             .text(QStringLiteral("gone"))
             .value(0.0)
             .value(1.0)
             .u32(1)
             .u32(2)
             .bytes(),
         UserObjectId(5, name), QUuid(), QString()},
        {300,
         Bytes().tag(441).u32(6).text(name).uuid(clipResource).text(QStringLiteral("a")).bytes(),
         UserObjectId(6, name), clipResource, QStringLiteral("a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        MediaClip clip;
        ASSERT_TRUE(readBytes(c.bytes, c.version, [&](InStream& in) { clip.streamIn(in); }));
        EXPECT_EQ(clip.userId(), c.userId);
        EXPECT_EQ(clip.resourceId(), c.resource);
        EXPECT_EQ(clip.resourceName(), c.resourceName);
    }
}

TEST(MediaClipTest, LegacyMediaIdGoesToTheCollectorUnlessNone)
{
    const auto bytesWithMediaId = [](quint32 mediaId) {
        return Bytes()
            .text(QStringLiteral("Old"))
            .u32(1)
            .u32(mediaId)
            .value(0.0)
            .value(0.0)
            .u32(0)
            .u32(0)
            .bytes();
    };
    const auto legacy = std::make_shared<LegacyStreamedData>();
    legacy->legacyMediaIds[9] = 1;
    MediaClip clip;
    ASSERT_TRUE(readBytes(
        bytesWithMediaId(0xFFFFFFFFu), 40, [&](InStream& in) { clip.streamIn(in); }, legacy, 9));
    EXPECT_EQ(legacy->legacyMediaIds.at(9), 1u);
    ASSERT_TRUE(readBytes(
        bytesWithMediaId(5), 40, [&](InStream& in) { clip.streamIn(in); }, legacy, 9));
    EXPECT_EQ(legacy->legacyMediaIds.at(9), 5u);
    EXPECT_TRUE(clip.resourceId().isNull());
    // Without a collector the id is read and dropped.
    EXPECT_TRUE(readBytes(bytesWithMediaId(6), 40, [&](InStream& in) { clip.streamIn(in); }));
}

TEST(MediaClipTest, ShortStreamIsRefused)
{
    MediaClip clip;
    const QByteArray bytes = Bytes().tag(441).u32(1).text(QStringLiteral("x")).bytes();
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes, currentVersion, [&](InStream& in) { clip.streamIn(in); });
              }),
              "Error reading from file");
}
