// The table of databases, the error texts and the array checksum.
#include "db_core_fixture.h"

#include "zelkor_core/crc32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace DbCoreTest;
using Archive::Database;

const Archive::ArrayDefinition noArrays[] = {{-1, 0, QString(), 0}};

TEST(DatabaseTableTest, ChoosesTheLowestFreeIdAndRefusesATakenOne)
{
    Archive::DatabaseSettings settings;
    ASSERT_EQ(Database::create(settings, noArrays, 1), 1);
    ASSERT_EQ(Database::create(settings, noArrays, 3), 3);
    EXPECT_EQ(Database::defaultId(), 1);
    EXPECT_EQ(Database::create(settings, noArrays, -1), 2);
    EXPECT_EQ(Database::create(settings, noArrays, -1), 4);
    EXPECT_EQ(errorCodeOf([&] { Database::create(settings, noArrays, 3); }), 2);
    for (int id : {1, 2, 3, 4})
        Database::destroy(id);
    EXPECT_FALSE(Database::exists(3));
}

TEST(DatabaseTableTest, DestroyingTheDefaultLeavesNoDefault)
{
    Archive::DatabaseSettings settings;
    const int id = Database::create(settings, noArrays, -1);
    Database::setDefaultId(id);
    Database::destroy(0);
    EXPECT_EQ(Database::defaultId(), -1);
    try {
        Database::get(0);
        FAIL() << "no exception";
    } catch (const Archive::archive_exception& e) {
        EXPECT_EQ(e.code, 3);
        EXPECT_EQ(e.dbId, 0xFFFFFFFFu);
        EXPECT_STREQ(e.what(), "Archive error 3 (ObjId 4294967295, ArrayId 4294967295, "
                               "dbId 4294967295)");
    }
    EXPECT_EQ(errorCodeOf([] { Database::setDefaultId(77); }), 3);
}

TEST(DatabaseTableTest, ErrorTextsFollowTheTable)
{
    EXPECT_EQ(Archive::errorText(1), QStringLiteral("Commit failure"));
    EXPECT_EQ(Archive::errorText(16), QStringLiteral("ID allocation failed on add"));
    EXPECT_EQ(Archive::errorText(29), QStringLiteral("Restored invalid object"));
    EXPECT_EQ(Archive::errorText(30), QStringLiteral("Directory number already used"));
    EXPECT_EQ(Archive::errorText(33), QStringLiteral("Not recording edits"));
    EXPECT_EQ(Archive::errorText(34), QStringLiteral("Unknown error"));
    EXPECT_STREQ(Archive::archive_exception(15, 7, 2, 1).what(),
                 "Archive error 15 (ObjId 7, ArrayId 2, dbId 1)");
}

using DatabaseStateTest = DatabaseTest;

TEST_F(DatabaseStateTest, InitPlacesTheArraysByIdInDefinitionOrder)
{
    EXPECT_EQ(db->arrays.size(), 13u);
    EXPECT_EQ(db->arrayOrder, (std::vector<Archive::ArrayId>{widgets, gadgets, small, memoryOnly}));
    EXPECT_EQ(db->array(3), nullptr);
    EXPECT_EQ(db->requireArray(gadgets).flags, 0x80000064u);
    EXPECT_EQ(Archive::arrayIdLimit(small, dbId), 10u);
    EXPECT_EQ(errorCodeOf([&] { db->requireArray(13); }), 8);
}

TEST_F(DatabaseStateTest, AnArrayDefinedLaterCopiesItsModelAndKeepsAnExistingOne)
{
    addWidget(1, 4, small);
    db->defineArrayLike(40, small, QStringLiteral("later"));
    const Archive::ObjectArray* later = db->array(40);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->name, QStringLiteral("later"));
    EXPECT_EQ(later->flags, db->requireArray(small).flags);
    EXPECT_EQ(Archive::arrayIdLimit(40, dbId), 10u);
    EXPECT_EQ(Archive::objectCount(40, dbId), 0u);
    EXPECT_EQ(db->arrayOrder.back(), 40u);
    EXPECT_EQ(addWidget(5, 3, 40), 3u);

    // A second definition leaves the array and its objects alone.
    db->defineArrayLike(40, gadgets, QStringLiteral("again"));
    EXPECT_EQ(db->array(40), later);
    EXPECT_EQ(Archive::objectCount(40, dbId), 1u);
    EXPECT_EQ(std::count(db->arrayOrder.begin(), db->arrayOrder.end(), 40u), 1);
}

TEST_F(DatabaseStateTest, AnArrayDefinedLaterNeedsItsModelAndAReservedId)
{
    EXPECT_EQ(errorCodeOf([&] { db->defineArrayLike(41, 3, QStringLiteral("x")); }), 8);
    EXPECT_EQ(db->array(41), nullptr);
    EXPECT_EQ(errorCodeOf([&] {
                  db->defineArrayLike(Database::reservedArrayIds, small, QStringLiteral("x"));
              }),
              6);
    EXPECT_EQ(db->arrays.size(), 13u);
}

TEST_F(DatabaseStateTest, SetUuidMarksModifiedAndAsksForTheAutosaveTimer)
{
    int requests = 0;
    QObject::connect(db, &Database::requestAutoSaveTimer, [&] { ++requests; });
    const QUuid uuid = QUuid::createUuid();
    Database::setUuid(uuid, dbId);
    EXPECT_EQ(Database::uuid(0), uuid);
    EXPECT_TRUE(Database::isModified(dbId));
    EXPECT_EQ(requests, 1);
}

// Clear empties every array and forgets path and uuid; revision, settings and arrays stay.
TEST_F(DatabaseStateTest, ClearEmptiesTheArraysAndKeepsTheirDefinitions)
{
    addWidget(1, 4);
    addWidget(2);
    const QUuid revision = QUuid::createUuid();
    db->files.path = QStringLiteral("/tmp/somewhere");
    db->files.revision = revision;
    Database::setUuid(QUuid::createUuid(), dbId);
    Database::clear(dbId);
    EXPECT_TRUE(db->files.path.isNull());
    EXPECT_TRUE(Database::uuid(dbId).isNull());
    EXPECT_EQ(Database::revision(dbId), revision);
    EXPECT_FALSE(Database::isModified(dbId));
    Archive::ObjectArray& array = db->requireArray(widgets);
    EXPECT_EQ(array.slotCount(), 0u);
    EXPECT_EQ(array.objectCount(), 0u);
    EXPECT_EQ(array.modifiedIds.size(), 0u);
    EXPECT_EQ(array.checksum(), 0u);
    EXPECT_EQ(array.allocator.next, 0u);
    EXPECT_EQ(array.allocator.freeCount(), 0u);
    EXPECT_EQ(array.allocator.maxId, 999u);
    EXPECT_EQ(addWidget(3), 0u);
}

using ChecksumTest = DatabaseTest;

void appendBigEndian(std::vector<unsigned char>& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

TEST_F(ChecksumTest, AnArrayWithoutSlotsHasChecksumZero)
{
    EXPECT_EQ(db->requireArray(widgets).checksum(), 0u);
}

TEST_F(ChecksumTest, CoversTheCountAndEverySlotIncludingEmptyOnes)
{
    addWidget(1, 0);
    addWidget(2, 2);
    Archive::ObjectArray& array = db->requireArray(widgets);
    std::vector<unsigned char> bytes;
    appendBigEndian(bytes, 2);
    for (std::uint32_t id = 0; id < 3; ++id) {
        const ObjectSlot slot = array.committedSlot(id);
        appendBigEndian(bytes, id);
        appendBigEndian(bytes, slot.sequence);
        appendBigEndian(bytes, slot.modifiedTime);
    }
    EXPECT_EQ(array.sequenceOf(1), 0u);
    EXPECT_EQ(array.checksum(), crc32Update(bytes.data(), int32_t(bytes.size()), 0));
}

TEST_F(ChecksumTest, ChangesWithTimeSequenceAndCount)
{
    const auto id = addWidget(1);
    Archive::ObjectArray& array = db->requireArray(widgets);
    const std::uint32_t before = array.checksum();
    ObjectSlot slot = array.committedSlot(id);
    slot.modifiedTime += 1000;
    array.storeSlot(id, slot);
    const std::uint32_t afterStore = array.checksum();
    EXPECT_NE(afterStore, before);
    setValue(id, 5);
    const std::uint32_t afterEdit = array.checksum();
    EXPECT_NE(afterEdit, afterStore);
    removeWidget(id);
    EXPECT_NE(array.checksum(), afterEdit);
}

} // namespace
