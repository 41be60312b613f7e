// User folders: creation, deletion and restore, parents-first order lists and member records.
#include "folder_members_project.h"

#include "operations/media_clip_undo_data.h"
#include "operations/object_folder_operations.h"
#include "operations/static_scene_undo_data.h"

#include "appengine/usage_tracker.h"

#include <list>

namespace {

using namespace OperationsTest;
using PendaxOperations::FolderUndoData;

class ObjectFolderOperationsTest : public FolderMembersTest
{
protected:
    std::uint32_t create(std::uint32_t parent, const QString& name = QString())
    {
        FolderUndoData record;
        record.parentId = parent;
        edit([&] {
            if (name.isEmpty())
                PendaxOperations::createFolder(record);
            else
                PendaxOperations::createNamedFolder(name, record);
        });
        return record.folderId;
    }
    Archive::ConstObjectPtr<ObjectFolder> folder(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<ObjectFolder>::findCurrent(id);
    }
};

TEST_F(ObjectFolderOperationsTest, ANewFolderIsNamedNewFolderAndIsTheLastChild)
{
    const std::uint32_t first = create(2, QStringLiteral("Mine"));
    const std::uint32_t second = create(2);
    EXPECT_EQ(folder(second)->getUserName(), QStringLiteral("New Folder"));
    EXPECT_EQ(folder(second)->parentId(), 2u);
    EXPECT_EQ(folder(first)->getUserName(), QStringLiteral("Mine"));
    EXPECT_EQ(childrenOf(2), (std::vector<std::uint32_t>{first, second}));
    EXPECT_TRUE(folder(second)->items().empty());
    EXPECT_TRUE(folder(second)->childIds().empty());
}

TEST_F(ObjectFolderOperationsTest, TheMiddleOfThreeDeletedAndRestoredIsSecondAgain)
{
    const std::uint32_t a = create(1);
    const std::uint32_t b = create(1, QStringLiteral("Middle"));
    const std::uint32_t c = create(1);
    FolderUndoData record;
    record.folderId = b;
    edit([&] { PendaxOperations::deleteFolder(record); });
    EXPECT_EQ(record.childPosition, 1);
    ASSERT_TRUE(record.folder);
    EXPECT_FALSE(folder(b));
    EXPECT_EQ(childrenOf(1), (std::vector<std::uint32_t>{a, c}));
    edit([&] { PendaxOperations::restoreFolder(record); });
    EXPECT_FALSE(record.folder);
    EXPECT_EQ(childrenOf(1), (std::vector<std::uint32_t>{a, b, c}));
    EXPECT_EQ(folder(b)->getUserName(), QStringLiteral("Middle"));
}

TEST_F(ObjectFolderOperationsTest, AFolderItsParentDoesNotListIsAppendedOnRestore)
{
    const std::uint32_t a = create(3);
    const std::uint32_t b = create(3);
    edit([&] { Archive::ObjectPtr<ObjectFolder>::edit(3)->removeChild(a); });
    FolderUndoData record;
    record.folderId = a;
    edit([&] { PendaxOperations::deleteFolder(record); });
    EXPECT_EQ(record.childPosition, -1);
    edit([&] { PendaxOperations::restoreFolder(record); });
    EXPECT_EQ(childrenOf(3), (std::vector<std::uint32_t>{b, a}));
}

TEST_F(ObjectFolderOperationsTest, OrderListsKeepParentsBeforeTheirSubFolders)
{
    const std::uint32_t parent = create(0);
    const std::uint32_t child = create(parent);
    const std::uint32_t grandchild = create(child);
    const std::uint32_t unrelated = create(1);
    std::list<std::uint32_t> order{grandchild};
    EXPECT_EQ(*PendaxOperations::insertFolderInOrder(order, parent), parent);
    EXPECT_EQ(order, (std::list<std::uint32_t>{parent, grandchild}));
    PendaxOperations::insertFolderInOrder(order, unrelated);
    EXPECT_EQ(order, (std::list<std::uint32_t>{parent, grandchild, unrelated}));
    PendaxOperations::insertFolderInOrder(order, child);
    EXPECT_EQ(order, (std::list<std::uint32_t>{parent, child, grandchild, unrelated}));
    // A folder is not below itself.
    PendaxOperations::insertFolderInOrder(order, child);
    EXPECT_EQ(order, (std::list<std::uint32_t>{parent, child, child, grandchild, unrelated}));
}

TEST_F(ObjectFolderOperationsTest, UndoDataOfMediaClipsAndStaticScenesOnly)
{
    edit([] {
        UsageTracker::setMediaClipFolder(4, 2);
        UsageTracker::setStaticSceneFolder(5, 3);
    });
    const auto clipRecord = PendaxOperations::createUndoData(memberKey(7, 4));
    const auto* clip = dynamic_cast<const PendaxOperations::MediaClipUndoData*>(clipRecord.get());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->clipId, 4u);
    EXPECT_EQ(clip->folderId, 2u);
    EXPECT_EQ(clip->folderPosition, -1);
    const auto sceneRecord = PendaxOperations::createUndoData(memberKey(6, 5));
    const auto* scene =
        dynamic_cast<const PendaxOperations::StaticSceneUndoData*>(sceneRecord.get());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->sceneId, 5u);
    EXPECT_EQ(scene->folderId, 3u);
    EXPECT_TRUE(scene->triggerTargets.empty());
    const auto unfoldered = PendaxOperations::createUndoData(memberKey(7, 9));
    EXPECT_EQ(dynamic_cast<const PendaxOperations::MediaClipUndoData&>(*unfoldered).folderId,
              Archive::INVALID_OBJECT);
    for (const std::uint32_t array : {0u, 5u, 8u, 10u, 28u, 55u})
        EXPECT_EQ(PendaxOperations::createUndoData(memberKey(array, 1)), nullptr) << array;
}

} // namespace
