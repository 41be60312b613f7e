// The project's resource manager as a database object: its virtual operations, copies that own
// their own table, and edits that work on a clone until they commit.
#include "project/pendax_project_resource_manager.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(PendaxProjectResourceManager, VirtualOperations)
{
    PendaxProjectResourceManager manager;
    EXPECT_EQ(manager.typeCode(), 52);
    EXPECT_EQ(manager.typeCode(), Archive::ObjectBase::staticTypeCode());
    EXPECT_EQ(getArrayIdForType<PendaxProjectResourceManager>(), 37u);
    EXPECT_EQ(PendaxProjectResourceManager::fixedId, 27u);
    // The object base comes first, so a base pointer is the manager's own address.
    const Archive::ObjectBase* base = &manager;
    EXPECT_EQ(static_cast<const void*>(base), static_cast<const void*>(&manager));
}

class ResourceManagerObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        first = TestFiles::writeFile(temp.path() + "/first.png", "first image");
        second = TestFiles::writeFile(temp.path() + "/second.png", "second image");
    }

    QTemporaryDir temp;
    QString first;
    QString second;
};

TEST_F(ResourceManagerObjectTest, CopyAndCloneOwnTheirTable)
{
    PendaxProjectResourceManager manager;
    manager.id = 27;
    const QUuid firstUuid = manager.addFile(first);

    PendaxProjectResourceManager copy(manager);
    std::unique_ptr<PendaxProjectResourceManager> clone(manager.clone());
    EXPECT_EQ(clone->id, 27u);
    for (const PendaxProjectResourceManager* other : {&copy, clone.get()}) {
        EXPECT_EQ(other->count(), 1);
        EXPECT_EQ(other->path(firstUuid), first);
    }

    const QUuid secondUuid = clone->addFile(second);
    copy.addReference(firstUuid, 1u, true);
    EXPECT_EQ(manager.count(), 1);
    EXPECT_TRUE(manager.path(secondUuid).isEmpty());
    EXPECT_FALSE(manager.contains(firstUuid, 1u) && manager.record(firstUuid)->isUsedBy(1u));
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(clone->count(), 2);
}

TEST_F(ResourceManagerObjectTest, EditsWorkOnAClone)
{
    const int dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                               projectKindTable().data());
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = PendaxProjectResourceManager::fixedId;
        Archive::addObject(getArrayIdForType<PendaxProjectResourceManager>(), id,
                           Archive::ObjectPtr<PendaxProjectResourceManager>::create(), dbId);
        transaction.commit();
    }
    auto committedCount = [dbId] {
        const auto manager = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
            PendaxProjectResourceManager::fixedId, dbId);
        return manager ? manager->count() : -1;
    };
    EXPECT_EQ(committedCount(), 0);

    {
        Archive::EditTransaction transaction(dbId);
        auto manager = Archive::editObject<PendaxProjectResourceManager>(
            PendaxProjectResourceManager::fixedId, dbId);
        ASSERT_TRUE(manager);
        manager->addFile(first);
        EXPECT_EQ(committedCount(), 0);
        transaction.abort();
    }
    EXPECT_EQ(committedCount(), 0);

    {
        Archive::EditTransaction transaction(dbId);
        auto manager = Archive::editObject<PendaxProjectResourceManager>(
            PendaxProjectResourceManager::fixedId, dbId);
        manager->addFile(first);
        manager->addFile(second);
        EXPECT_EQ(committedCount(), 0);
        transaction.commit();
    }
    EXPECT_EQ(committedCount(), 2);
    Archive::Database::destroy(dbId);
}

} // namespace
