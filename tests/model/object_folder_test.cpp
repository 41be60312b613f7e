// Object folders: item and child lists that hold an entry once, the stored form with its tag
// field order, and the ancestor walk over committed folders, which ends on broken and cyclic
// parent chains.
#include "array_database_fixture.h"
#include "model_stream_support.h"

#include "model/object_folder.h"

#include <memory>

using namespace ModelTest;

TEST(ObjectFolderTest, ItemsAreHeldOnceAndInsertedAtClampedIndexes)
{
    ObjectFolder folder;
    const Archive::ObjectTag clip(0, 7, 12);
    const Archive::ObjectTag scene(0, 6, 3);
    EXPECT_EQ(folder.insertItem(clip, 0), 0);
    EXPECT_EQ(folder.insertItem(scene, 0), 0);
    EXPECT_EQ(folder.insertItem(clip, 0), 1); // already held: its place, unchanged
    EXPECT_EQ(folder.items(), (std::vector<Archive::ObjectTag>{scene, clip}));
    EXPECT_EQ(folder.insertItem(Archive::ObjectTag(0, 7, 1), 5), 2);
    EXPECT_EQ(folder.insertItem(Archive::ObjectTag(0, 7, 2), 0xFFFFFFFFu), 3);
    EXPECT_EQ(folder.indexOfItem(Archive::ObjectTag(0, 7, 2)), 3);
    EXPECT_EQ(folder.indexOfItem(Archive::ObjectTag(1, 7, 2)), -1);
    EXPECT_EQ(folder.removeItem(scene), 0);
    EXPECT_EQ(folder.removeItem(scene), -1);
    EXPECT_EQ(folder.items().front(), clip);
}

TEST(ObjectFolderTest, ChildrenAreHeldOnce)
{
    ObjectFolder folder;
    EXPECT_EQ(folder.insertChild(8, 3), 0);
    EXPECT_EQ(folder.insertChild(4, 0), 0);
    EXPECT_EQ(folder.insertChild(8, 0), 1);
    EXPECT_EQ(folder.childIds(), (std::vector<std::uint32_t>{4, 8}));
    EXPECT_EQ(folder.indexOfChild(8), 1);
    EXPECT_EQ(folder.removeChild(9), -1);
    EXPECT_EQ(folder.removeChild(4), 0);
    EXPECT_EQ(folder.childIds(), (std::vector<std::uint32_t>{8}));
}

TEST(ObjectFolderTest, NameIsStoredOnOneLine)
{
    ObjectFolder folder;
    EXPECT_TRUE(folder.getUserName().isEmpty());
    EXPECT_EQ(folder.parentId(), Archive::INVALID_OBJECT);
    folder.setName(QStringLiteral("Lobby\nscreens"));
    EXPECT_EQ(folder.getUserName(), QStringLiteral("Lobby screens"));
}

TEST(ObjectFolderTest, StoredFormWritesTagsAsArrayObjectDatabase)
{
    ObjectFolder folder;
    folder.setName(QStringLiteral("Clips"));
    folder.insertItem(Archive::ObjectTag(0, 7, 12), 9);
    folder.insertItem(Archive::ObjectTag(0, 6, 3), 9);
    folder.setParentId(0);
    folder.insertChild(11, 0);
    const QByteArray expected = Bytes()
                                    .text(QStringLiteral("Clips"))
                                    .block(31, 2)
                                    .tag(55)
                                    .u32(7)
                                    .u32(12)
                                    .u32(0)
                                    .tag(55)
                                    .u32(6)
                                    .u32(3)
                                    .u32(0)
                                    .u32(0)
                                    .block(31, 1)
                                    .u32(11)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { folder.streamOut(out); }), expected);

    for (const auto& copy : {objectRoundTrip(folder), textRoundTrip(folder)}) {
        EXPECT_EQ(copy->getUserName(), folder.getUserName());
        EXPECT_EQ(copy->items(), folder.items());
        EXPECT_EQ(copy->parentId(), 0u);
        EXPECT_EQ(copy->childIds(), folder.childIds());
    }
    std::unique_ptr<ObjectFolder> clone(folder.clone());
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(clone->items(), folder.items());
}

TEST(ObjectFolderTest, ReadingReplacesTheListsAndRefusesShortCounts)
{
    ObjectFolder folder;
    folder.insertItem(Archive::ObjectTag(0, 7, 1), 0);
    folder.insertChild(3, 0);
    const QByteArray empty =
        Bytes().text(QString()).block(31, 0).u32(0xFFFFFFFFu).block(31, 0).bytes();
    ASSERT_TRUE(readBytes(empty, 1, [&](InStream& in) { folder.streamIn(in); }));
    EXPECT_TRUE(folder.items().empty());
    EXPECT_TRUE(folder.childIds().empty());

    folder.insertChild(3, 0);
    const QByteArray claimed =
        Bytes().text(QString()).block(31, 0).u32(2).block(31, 0x40000000u).u32(5).bytes();
    EXPECT_EQ(errorOf([&] {
                  readBytes(claimed, currentVersion, [&](InStream& in) { folder.streamIn(in); });
              }),
              "Error reading from file");
    EXPECT_EQ(folder.childIds(), (std::vector<std::uint32_t>{3}));
}

// A database with the folder array.
class ObjectFolderDatabaseTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {28, 0xBFFFFFFFu, QStringLiteral("object_folder"), 256}, {-1, 0, QString(), 0}};
        return definitions;
    }

    void addFolder(Archive::ObjectId id, Archive::ObjectId parent)
    {
        ObjectFolder folder;
        folder.setParentId(parent);
        add(folder, id);
    }
};

TEST_F(ObjectFolderDatabaseTest, AncestorsAlongTheParentChain)
{
    addFolder(0, Archive::INVALID_OBJECT);
    addFolder(1, Archive::INVALID_OBJECT);
    addFolder(4, 0);
    addFolder(5, 4);
    EXPECT_FALSE(ObjectFolder::isAncestor(28, 0, 0)); // a root, at once
    EXPECT_FALSE(ObjectFolder::isAncestor(28, 4, 4)); // not its own ancestor
    EXPECT_TRUE(ObjectFolder::isAncestor(28, 0, 4));
    EXPECT_TRUE(ObjectFolder::isAncestor(28, 4, 5));
    EXPECT_TRUE(ObjectFolder::isAncestor(28, 0, 5));
    EXPECT_FALSE(ObjectFolder::isAncestor(28, 1, 5));
    EXPECT_FALSE(ObjectFolder::isAncestor(28, 5, 4));
}

TEST_F(ObjectFolderDatabaseTest, BrokenAndCyclicChainsAnswerFalse)
{
    addFolder(0, Archive::INVALID_OBJECT);
    addFolder(6, 9); // parent 9 does not exist
    addFolder(7, 8); // 7 -> 8 -> 7
    addFolder(8, 7);
    addFolder(10, 10); // its own parent
    EXPECT_FALSE(ObjectFolder::isAncestor(28, 0, 6));
    EXPECT_TRUE(ObjectFolder::isAncestor(28, 9, 6));
    EXPECT_FALSE(ObjectFolder::isAncestor(28, 0, 7));
    EXPECT_TRUE(ObjectFolder::isAncestor(28, 8, 7));
    EXPECT_FALSE(ObjectFolder::isAncestor(28, 0, 10));
    EXPECT_FALSE(ObjectFolder::isAncestor(28, 0, 42)); // the folder itself is missing
}
