// Media clips: creation, deletion and restore with their files, folders and numbers.
#include "folder_members_project.h"

#include "operations/media_clip_operations.h"

#include "appengine/usage_tracker.h"

namespace {

using namespace OperationsTest;
using PendaxOperations::MediaClipUndoData;

class MediaClipOperationsTest : public FolderMembersTest
{
protected:
    MediaClipUndoData create(const QString& path, const QString& name = QString(),
                             std::uint32_t folder = 0, std::int32_t position = -1)
    {
        MediaClipUndoData record;
        record.folderId = folder;
        record.folderPosition = position;
        edit([&] { PendaxOperations::createMediaClip(path, name, resources, record); });
        return record;
    }
    Archive::ConstObjectPtr<MediaClip> clip(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<MediaClip>::findCurrent(id);
    }
};

TEST_F(MediaClipOperationsTest, OneFileImportedTwiceIsOneResourceInUseTwice)
{
    const QString path = mediaFile(QStringLiteral("intro.mov"), "movie");
    const MediaClipUndoData first = create(path);
    const MediaClipUndoData second = create(path, QStringLiteral("Second"));
    const QUuid key = clip(first.clipId)->resourceId();
    ASSERT_FALSE(key.isNull());
    EXPECT_EQ(clip(second.clipId)->resourceId(), key);
    EXPECT_EQ(resources.count(), 1);
    EXPECT_EQ(mediaUses(key), 2);
    EXPECT_EQ(clip(first.clipId)->resourceName(), path);
    EXPECT_TRUE(clip(first.clipId)->getUserName().isEmpty());
    EXPECT_EQ(clip(second.clipId)->getUserName(), QStringLiteral("Second"));

    MediaClipUndoData removed(first.clipId);
    edit([&] { PendaxOperations::deleteMediaClip(removed, resources); });
    EXPECT_FALSE(clip(first.clipId));
    EXPECT_EQ(mediaUses(key), 1);
    EXPECT_TRUE(resources.record(key)->isUsedBy(4));
}

TEST_F(MediaClipOperationsTest, NumbersComeFromACounterAndAreNeverReused)
{
    const QString path = mediaFile(QStringLiteral("a.mov"), "a");
    const MediaClipUndoData first = create(path);
    const MediaClipUndoData second = create(path);
    const std::uint32_t secondNumber = clip(second.clipId)->userId().number();
    EXPECT_EQ(secondNumber, clip(first.clipId)->userId().number() + 1);
    MediaClipUndoData removed(second.clipId);
    edit([&] { PendaxOperations::deleteMediaClip(removed, resources); });
    MediaClipUndoData bare;
    edit([&] { PendaxOperations::createBareMediaClip(bare); });
    const MediaClipUndoData next = create(path);
    EXPECT_GT(clip(bare.clipId)->userId().number(), secondNumber);
    EXPECT_GT(clip(next.clipId)->userId().number(), clip(bare.clipId)->userId().number());
    EXPECT_TRUE(clip(bare.clipId)->resourceId().isNull());
    EXPECT_TRUE(clip(bare.clipId)->resourceName().isEmpty());
    EXPECT_EQ(UsageTracker::getMediaClipFolder(bare.clipId), 0u);
}

TEST_F(MediaClipOperationsTest, CreationInsertsAtTheFolderPosition)
{
    const QString path = mediaFile(QStringLiteral("a.mov"), "a");
    const MediaClipUndoData a = create(path, QString(), 2);
    const MediaClipUndoData b = create(path, QString(), 2);
    const MediaClipUndoData c = create(path, QString(), 2, 1);
    const MediaClipUndoData d = create(path, QString(), 2, 99);
    EXPECT_EQ(c.folderPosition, 1);
    EXPECT_EQ(d.folderPosition, 3);
    EXPECT_EQ(itemsOf(2),
              (std::vector<Archive::ObjectTag>{memberKey(7, a.clipId), memberKey(7, c.clipId),
                                               memberKey(7, b.clipId), memberKey(7, d.clipId)}));
    EXPECT_EQ(UsageTracker::getMediaClipFolder(c.clipId), 2u);
}

TEST_F(MediaClipOperationsTest, DeleteThenRestorePutsTheClipBackAsItWas)
{
    const QString path = mediaFile(QStringLiteral("a.mov"), "a");
    std::vector<MediaClipUndoData> made;
    for (int i = 0; i < 3; ++i)
        made.push_back(create(path, QStringLiteral("Clip %1").arg(i), 1));
    const QUuid key = clip(made[1].clipId)->resourceId();
    const std::vector<Archive::ObjectTag> before = itemsOf(1);
    const MediaClip original = *clip(made[1].clipId);

    MediaClipUndoData record(made[1].clipId);
    EXPECT_EQ(record.folderId, 1u);
    edit([&] { PendaxOperations::deleteMediaClip(record, resources); });
    EXPECT_EQ(record.folderPosition, 1);
    ASSERT_TRUE(record.clip);
    EXPECT_EQ(itemsOf(1).size(), 2u);
    EXPECT_EQ(UsageTracker::getMediaClipFolder(made[1].clipId), Archive::INVALID_OBJECT);
    EXPECT_EQ(mediaUses(key), 2);

    edit([&] { PendaxOperations::restoreMediaClip(record, resources); });
    EXPECT_FALSE(record.clip);
    EXPECT_EQ(itemsOf(1), before);
    EXPECT_EQ(UsageTracker::getMediaClipFolder(made[1].clipId), 1u);
    EXPECT_EQ(mediaUses(key), 3);
    const auto restored = clip(made[1].clipId);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->userId(), original.userId());
    EXPECT_EQ(restored->resourceId(), original.resourceId());
    EXPECT_EQ(restored->resourceName(), original.resourceName());
}

TEST_F(MediaClipOperationsTest, AClipNotListedInItsFolderIsAppendedOnRestore)
{
    const QString path = mediaFile(QStringLiteral("a.mov"), "a");
    const MediaClipUndoData a = create(path, QString(), 0);
    const MediaClipUndoData b = create(path, QString(), 0);
    edit([&] { Archive::ObjectPtr<ObjectFolder>::edit(0)->removeItem(memberKey(7, a.clipId)); });
    MediaClipUndoData record(a.clipId);
    edit([&] { PendaxOperations::deleteMediaClip(record, resources); });
    EXPECT_EQ(record.folderPosition, -1);
    edit([&] { PendaxOperations::restoreMediaClip(record, resources); });
    EXPECT_EQ(itemsOf(0),
              (std::vector<Archive::ObjectTag>{memberKey(7, b.clipId), memberKey(7, a.clipId)}));
}

TEST_F(MediaClipOperationsTest, SwappingTheFileTwiceLeavesClipAndCountsAsTheyWere)
{
    const QString first = mediaFile(QStringLiteral("first.mov"), "first");
    const QString second = mediaFile(QStringLiteral("second.mov"), "second");
    const MediaClipUndoData made = create(first);
    const QUuid firstKey = clip(made.clipId)->resourceId();
    QUuid key;
    QString path = second;
    QUuid secondKey;
    edit([&] {
        auto writable = Archive::ObjectPtr<MediaClip>::edit(made.clipId);
        PendaxOperations::swapMediaClipFile(*writable, key, path, resources);
        secondKey = writable->resourceId();
    });
    EXPECT_EQ(key, firstKey);
    EXPECT_EQ(path, first);
    EXPECT_EQ(clip(made.clipId)->resourceName(), second);
    EXPECT_EQ(mediaUses(firstKey), 0);
    EXPECT_EQ(mediaUses(secondKey), 1);
    edit([&] {
        auto writable = Archive::ObjectPtr<MediaClip>::edit(made.clipId);
        PendaxOperations::swapMediaClipFile(*writable, key, path, resources);
    });
    EXPECT_EQ(key, secondKey);
    EXPECT_EQ(path, second);
    EXPECT_EQ(clip(made.clipId)->resourceId(), firstKey);
    EXPECT_EQ(clip(made.clipId)->resourceName(), first);
    EXPECT_EQ(mediaUses(firstKey), 1);
    EXPECT_EQ(mediaUses(secondKey), 0);
}

TEST_F(MediaClipOperationsTest, SwappingInAnEmptyPathLeavesNoFile)
{
    const MediaClipUndoData made = create(mediaFile(QStringLiteral("a.mov"), "a"));
    const QUuid oldKey = clip(made.clipId)->resourceId();
    QUuid key;
    QString path;
    edit([&] {
        auto writable = Archive::ObjectPtr<MediaClip>::edit(made.clipId);
        PendaxOperations::swapMediaClipFile(*writable, key, path, resources);
    });
    EXPECT_TRUE(clip(made.clipId)->resourceId().isNull());
    EXPECT_TRUE(clip(made.clipId)->resourceName().isEmpty());
    EXPECT_EQ(key, oldKey);
    EXPECT_EQ(mediaUses(oldKey), 0);
}

} // namespace
