// Media resources of the second project model: what construction and update take from the
// content instance, the clip and the document's resource manager; the stored form; the index.
#include "model/media_clip.h"
#include "model/programming/vob_media_resource.h"
#include "model/programming/vob_media_resource_index.h"
#include "model/programming/vob_panorama_content_instance.h"
#include "model/programming/vob_resource_manager.h"

#include "vob_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using VobTest::Bytes;
using VobTest::currentVersion;
using VobTest::objectBytes;
using VobTest::readObjectAt;

namespace {

const Vob::MediaResourceKey vobKeyA(1, 2, 3);
const Vob::MediaResourceKey vobKeyB(1, 2, 4);
const Vob::MediaResourceKey vobKeyC(2, 0, 0);

class VobMediaResourceTest : public VobTest::VobDatabaseTest
{
protected:
    void SetUp() override
    {
        VobDatabaseTest::SetUp();
        ASSERT_TRUE(files.isValid());
    }

    // A content instance of the kind with ids 10, 11, 12, 13.
    Archive::ObjectId addContent(std::uint8_t kind)
    {
        Vob::PanoramaContentInstance content;
        content.setKind(kind);
        for (int i = 0; i < 4; ++i)
            content.setObjectId(i, 10 + i);
        return commitAdd(content, 8);
    }

    // A clip whose resource is a file of that name, registered with the document's manager
    // (made on first use) unless `registered` is false.
    Archive::ObjectId addClip(const QString& fileName, bool registered = true)
    {
        const QString path = files.filePath(fileName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fileName.toUtf8());
        file.close();
        MediaClip clip;
        clip.setResourceId(QUuid::createUuid());
        if (registered) {
            manager.addResource(1, clip.resourceId(), path);
            installManager();
        }
        return commitAdd(clip, 3);
    }

    // The document's manager, object 0 of array 10, holding what `manager` holds.
    void installManager()
    {
        Archive::EditTransaction transaction(dbId);
        if (auto installed = Archive::ObjectPtr<Vob::ResourceManager>::edit(0, dbId)) {
            static_cast<::ResourceManager&>(*installed) = manager;
        } else {
            Archive::ObjectId id = 0;
            Archive::addObject(10, id, Archive::ObjectPtr<Vob::ResourceManager>::create(manager),
                               dbId);
        }
        transaction.commit();
    }

    QTemporaryDir files{QDir::tempPath() + QStringLiteral("/vobclips-XXXXXX")};
    Vob::ResourceManager manager;
};

} // namespace

TEST_F(VobMediaResourceTest, AbsentInstanceLeavesNoSourceAndStillGetsNewUuids)
{
    const Archive::ObjectId clip = addClip(QStringLiteral("intro.mp4"));
    const Vob::MediaResource first(vobKeyA, clip, 4000, 12345);
    const Vob::MediaResource second(vobKeyA, clip, 4000, 12345);
    EXPECT_EQ(first.sourceKind(), 254u);
    EXPECT_EQ(first.sourceId(), 0u);
    EXPECT_TRUE(first.suffix().isEmpty());
    EXPECT_EQ(first.duration(), 1234);
    EXPECT_EQ(first.clipId(), clip);
    EXPECT_EQ(first.key(), vobKeyA);
    EXPECT_FALSE(first.uuid().isNull());
    EXPECT_NE(first.uuid(), second.uuid());
    EXPECT_EQ(Vob::MediaResource(vobKeyA, clip, 0xFFFFFFFFu, -19).duration(), -1);
}

TEST_F(VobMediaResourceTest, InstanceKindDecidesSourceAndSuffix)
{
    const Archive::ObjectId clip = addClip(QStringLiteral("intro.final.mp4"));
    const Vob::MediaResource fromThird(vobKeyA, clip, addContent(3), 0);
    EXPECT_EQ(fromThird.sourceKind(), 3u);
    EXPECT_EQ(fromThird.sourceId(), 12u);
    EXPECT_EQ(fromThird.suffix(), QStringLiteral("mp4"));

    const Vob::MediaResource fromFourth(vobKeyA, clip, addContent(252), 0);
    EXPECT_EQ(fromFourth.sourceKind(), 252u);
    EXPECT_EQ(fromFourth.sourceId(), 13u);
    EXPECT_TRUE(fromFourth.suffix().isEmpty());
}

TEST_F(VobMediaResourceTest, SuffixIsEmptyWithoutClipResourceOrManager)
{
    const Archive::ObjectId content = addContent(1);
    // No manager yet, so even a clip with a resource gives no suffix.
    const Archive::ObjectId unregistered = addClip(QStringLiteral("late.mov"), false);
    EXPECT_TRUE(Vob::MediaResource(vobKeyA, unregistered, content, 0).suffix().isEmpty());

    const Archive::ObjectId known = addClip(QStringLiteral("known.png"));
    EXPECT_EQ(Vob::MediaResource(vobKeyA, known, content, 0).suffix(), QStringLiteral("png"));
    // The manager now exists but does not know the first clip's file.
    EXPECT_TRUE(Vob::MediaResource(vobKeyA, unregistered, content, 0).suffix().isEmpty());
    EXPECT_TRUE(Vob::MediaResource(vobKeyA, 150, content, 0).suffix().isEmpty());
    const Archive::ObjectId noResource = commitAdd(MediaClip(), 3);
    EXPECT_TRUE(Vob::MediaResource(vobKeyA, noResource, content, 0).suffix().isEmpty());

    // A path without a "." gives the whole path.
    if (files.path().contains(QLatin1Char('.')))
        GTEST_SKIP() << "the temporary folder's path holds a dot";
    const Archive::ObjectId bare = addClip(QStringLiteral("bare"));
    EXPECT_EQ(Vob::MediaResource(vobKeyA, bare, content, 0).suffix(),
              files.filePath(QStringLiteral("bare")));
}

TEST_F(VobMediaResourceTest, ConstructionSeesThePendingInstance)
{
    const Archive::ObjectId clip = addClip(QStringLiteral("a.webm"));
    Archive::EditTransaction transaction(dbId);
    Archive::ObjectId content = Archive::INVALID_OBJECT;
    auto instance = Archive::ObjectPtr<Vob::PanoramaContentInstance>::create();
    instance->setKind(7);
    instance->setObjectId(2, 99);
    Archive::addObject(8, content, instance, dbId);
    const Vob::MediaResource resource(vobKeyA, clip, content, 0);
    EXPECT_EQ(resource.sourceKind(), 7u);
    EXPECT_EQ(resource.sourceId(), 99u);
    EXPECT_EQ(resource.suffix(), QStringLiteral("webm"));
}

TEST_F(VobMediaResourceTest, UpdateFollowsTheNewClipUnlessFourthIdSource)
{
    const Archive::ObjectId mp4 = addClip(QStringLiteral("one.mp4"));
    const Archive::ObjectId png = addClip(QStringLiteral("two.png"));

    Vob::MediaResource resource(vobKeyA, mp4, addContent(0), 50);
    const QUuid before = resource.uuid();
    resource.update(png, 990);
    EXPECT_EQ(resource.clipId(), png);
    EXPECT_EQ(resource.duration(), 99);
    EXPECT_EQ(resource.suffix(), QStringLiteral("png"));
    EXPECT_NE(resource.uuid(), before);
    resource.update(4444, 0);
    EXPECT_TRUE(resource.suffix().isEmpty());

    Vob::MediaResource fourth(vobKeyA, mp4, addContent(252), 0);
    const QUuid fourthBefore = fourth.uuid();
    fourth.update(png, 0);
    EXPECT_TRUE(fourth.suffix().isEmpty());
    EXPECT_NE(fourth.uuid(), fourthBefore);
}

TEST(VobMediaResourceStreamTest, StreamFormAndClone)
{
    const QUuid uuid(QStringLiteral("{0a0b0c0d-1111-2222-3333-444455556666}"));
    const QByteArray stored = Bytes()
                                  .tag(376)
                                  .u32(1)
                                  .u32(2)
                                  .u32(3)
                                  .u32(17)
                                  .u32(252)
                                  .u32(13)
                                  .uuid(uuid)
                                  .u32(0xFFFFFFF6u)
                                  .text(QStringLiteral("mov"))
                                  .bytes();
    const auto read = readObjectAt<Vob::MediaResource>(stored, currentVersion);
    EXPECT_EQ(read->key(), vobKeyA);
    EXPECT_EQ(read->clipId(), 17u);
    EXPECT_EQ(read->sourceKind(), 252u);
    EXPECT_EQ(read->duration(), -10);
    EXPECT_EQ(objectBytes(*read), stored);
    read->id = 3;
    std::unique_ptr<Vob::MediaResource> copy(read->clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(objectBytes(*copy), stored);

    const Vob::MediaResource fresh;
    EXPECT_TRUE(fresh.uuid().isNull());
    EXPECT_EQ(fresh.key(), Vob::MediaResourceKey(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_EQ(fresh.sourceKind(), 254u);
    EXPECT_EQ(fresh.clipId(), 0xFFFFFFFFu);
}

TEST(VobMediaResourceKeyTest, OrderedByFirstSecondThird)
{
    EXPECT_LT(Vob::MediaResourceKey(1, 9, 9), Vob::MediaResourceKey(2, 0, 0));
    EXPECT_LT(Vob::MediaResourceKey(1, 1, 9), Vob::MediaResourceKey(1, 2, 0));
    EXPECT_LT(Vob::MediaResourceKey(1, 1, 1), Vob::MediaResourceKey(1, 1, 2));
    EXPECT_FALSE(Vob::MediaResourceKey(1, 1, 1) < Vob::MediaResourceKey(1, 1, 1));
}

TEST(VobMediaResourceIndexTest, FirstOfEqualKeysStaysAndClipsKeepInsertionOrder)
{
    Vob::MediaResourceIndex index;
    index.add(vobKeyB, 30, 7);
    index.add(vobKeyA, 20, 7);
    index.add(vobKeyC, 40, 5);
    index.add(vobKeyA, 99, 5); // key present: ignored
    EXPECT_EQ(index.size(), 3u);
    EXPECT_EQ(index.resourceFor(vobKeyA), 20u);
    EXPECT_EQ(index.resourceFor(Vob::MediaResourceKey()), 0xFFFFFFFFu);
    // Insertion order, not key order, within one clip.
    EXPECT_EQ(index.resourcesForClip(7), (std::vector<std::uint32_t>{30, 20}));
    EXPECT_TRUE(index.hasClip(5));
    EXPECT_FALSE(index.hasClip(6));

    Vob::MediaResource resource(vobKeyC, 5, 0xFFFFFFFFu, 0);
    resource.id = 41;
    index.add(resource);
    EXPECT_EQ(index.resourceFor(vobKeyC), 40u);

    index.setClip(vobKeyC, 7);
    EXPECT_EQ(index.resourcesForClip(7), (std::vector<std::uint32_t>{30, 20, 40}));
    EXPECT_FALSE(index.hasClip(5));
    index.setClip(Vob::MediaResourceKey(), 5);
    EXPECT_EQ(index.size(), 3u);

    index.removeKey(vobKeyA);
    EXPECT_EQ(index.resourcesForClip(7), (std::vector<std::uint32_t>{30, 40}));
    index.removeClip(7);
    EXPECT_EQ(index.size(), 0u);
    EXPECT_FALSE(index.hasClip(7));
}

TEST(VobMediaResourceIndexTest, AddsAResourceByItsKeyClipAndId)
{
    Vob::MediaResourceIndex index;
    Vob::MediaResource resource(vobKeyB, 12, 0xFFFFFFFFu, 0);
    resource.id = 8;
    index.add(resource);
    EXPECT_EQ(index.resourceFor(vobKeyB), 8u);
    EXPECT_EQ(index.resourcesForClip(12), std::vector<std::uint32_t>{8});
}
