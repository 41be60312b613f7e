// Directories: user numbers for the objects of one typed array, edited inside transactions.
#include "archive/archive_directory.h"
#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/database.h"
#include "archive/directory_transponder_base.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/stream_containers.h"
#include "db_core_fixture.h"

#include <QBuffer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <limits>

namespace {

using Archive::archive_exception;
using Archive::decimal;
using Archive::DirectoryBase;
using Archive::INVALID_OBJECT;
using Archive::ObjectId;
using DbCoreTest::errorCodeOf;

constexpr Archive::ArrayId itemArray = 3;
constexpr ObjectId directoryId = 7;
constexpr decimal noNumber = std::numeric_limits<decimal>::infinity();

struct Item : Archive::ObjectBase
{
    int typeCode() const override { return 8801; }
    ObjectBase* clone() const override { return new Item(*this); }
};

using ItemDirectory = Archive::ArchiveDirectory<Item, itemArray>;

} // namespace

template <> int Archive::ArchiveDirectory<Item, itemArray>::staticTypeCode()
{
    return 8802;
}

namespace {

DirectoryBase directoryOf(std::initializer_list<std::pair<decimal, ObjectId>> entries)
{
    DirectoryBase directory;
    for (const auto& [number, id] : entries)
        directory.insert(number, id);
    return directory;
}

class DirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Archive::DatabaseSettings settings;
        settings.name = "directories";
        const Archive::ArrayDefinition definitions[] = {
            {0, 0x80000000u, "misc", 100}, {int(itemArray), 0x80000000u, "items", 100}, {-1}};
        dbId = Archive::Database::create(settings, definitions);
        Archive::EditTransaction transaction(dbId);
        ObjectId id = directoryId;
        Archive::addObject(0, id, Archive::ObjectPtr<ItemDirectory>::create(), dbId);
        transaction.commit();
    }
    void TearDown() override { Archive::Database::destroy(dbId); }

    Archive::ObjectPtr<ItemDirectory> editDirectory()
    {
        return Archive::ObjectPtr<ItemDirectory>(Archive::editObject(0, directoryId, dbId));
    }
    Archive::ConstObjectPtr<ItemDirectory> committedDirectory()
    {
        return Archive::ConstObjectPtr<ItemDirectory>(Archive::findObject(0, directoryId, dbId));
    }
    // Adds one item under a number in its own transaction; answers the number used.
    decimal addItem(decimal number, ObjectId* idOut = nullptr)
    {
        Archive::EditTransaction transaction(dbId);
        ObjectId id = INVALID_OBJECT;
        const decimal used =
            editDirectory()->add(Archive::ObjectPtr<Item>::create(), id, dbId, number);
        transaction.commit();
        if (idOut)
            *idOut = id;
        return used;
    }

    int dbId = -1;
};

TEST(DirectoryBaseTest, NextFreeNumber)
{
    EXPECT_EQ(DirectoryBase().nextFreeNumber(), 1.0);
    EXPECT_EQ(directoryOf({{1, 10}, {2, 11}, {4, 12}}).nextFreeNumber(), 3.0);
    EXPECT_EQ(directoryOf({{1.5, 10}}).nextFreeNumber(), 1.0);
    EXPECT_EQ(directoryOf({{1, 10}, {1.5, 11}, {2, 12}}).nextFreeNumber(), 3.0);
}

TEST(DirectoryBaseTest, MapsStayInStep)
{
    DirectoryBase directory = directoryOf({{2, 10}, {3.5, 11}});
    EXPECT_THROW(directory.insert(2, 12), std::invalid_argument);
    EXPECT_THROW(directory.insert(4, 10), std::invalid_argument);
    EXPECT_THROW(directory.insert(noNumber, 12), std::invalid_argument);
    EXPECT_THROW(directory.insert(std::nan(""), 12), std::invalid_argument);
    directory.eraseNumber(2);
    directory.eraseNumber(9); // not there: nothing happens
    EXPECT_EQ(directory.numbers(), (DirectoryBase::NumberMap{{3.5, 11}}));
    EXPECT_EQ(directory.ids(), (DirectoryBase::IdMap{{11, 3.5}}));
    EXPECT_EQ(directory.idForNumber(2), INVALID_OBJECT);
    EXPECT_EQ(directory.numberForId(10), noNumber);
}

TEST(DirectoryBaseTest, NumberChangesBetweenVersions)
{
    using Change = DirectoryBase::NumberChange;
    const auto changes = [](const DirectoryBase& before, const DirectoryBase& after) {
        return DirectoryBase::numberChanges(before.numbers(), after.numbers());
    };
    const DirectoryBase start = directoryOf({{1, 20}, {2, 21}, {3, 22}});
    EXPECT_TRUE(changes(start, start).empty());
    // Renumbering 2 to 5: one change for its id.
    EXPECT_EQ(changes(start, directoryOf({{1, 20}, {3, 22}, {5, 21}})),
              (std::vector<Change>{{21, 5, 2}}));
    // Removing it: it has no number afterwards.
    EXPECT_EQ(changes(start, directoryOf({{1, 20}, {3, 22}})),
              (std::vector<Change>{{21, noNumber, 2}}));
    // One number handed to another object, reported in id order.
    EXPECT_EQ(changes(directoryOf({{1, 30}}), directoryOf({{1, 25}, {2, 30}})),
              (std::vector<Change>{{25, 1, noNumber}, {30, 2, 1}}));
}

TEST(DirectoryBaseTest, StreamRoundTripAndRefusal)
{
    const DirectoryBase written = directoryOf({{2.5, 40}, {1, 7}, {9, 3}});
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        BinaryOutStream out(1, &buffer);
        written.writeMaps(out);
    }
    // map tag, count, then double + uint32 per entry; the second map uint32 + double.
    EXPECT_EQ(buffer.size(), (2 + 4 + 3 * 12) * 2);
    EXPECT_EQ(buffer.data().left(6).toHex(), QByteArray("000800000003"));
    buffer.seek(0);
    BinaryInStream in(&buffer);
    DirectoryBase read = directoryOf({{100, 100}});
    read.readMaps(in);
    EXPECT_TRUE(read == written);

    // Maps that do not mirror each other are refused and leave the directory as it was.
    QBuffer bad;
    bad.open(QIODevice::ReadWrite);
    {
        BinaryOutStream out(1, &bad);
        Archive::writeValue(out, DirectoryBase::NumberMap{{1, 5}});
        Archive::writeValue(out, DirectoryBase::IdMap{{6, 1}});
    }
    bad.seek(0);
    BinaryInStream badIn(&bad);
    EXPECT_THROW(read.readMaps(badIn), std::runtime_error);
    EXPECT_TRUE(read == written);
}

TEST_F(DirectoryTest, AddTakesNextFreeOrGivenNumber)
{
    EXPECT_EQ(addItem(noNumber), 1.0);
    EXPECT_EQ(addItem(2.0), 2.0);
    EXPECT_EQ(addItem(4.0), 4.0);
    ObjectId id = INVALID_OBJECT;
    EXPECT_EQ(addItem(noNumber, &id), 3.0);
    EXPECT_EQ(committedDirectory()->idForNumber(3.0), id);
    EXPECT_EQ(Archive::objectCount(itemArray, dbId), 4u);
}

TEST_F(DirectoryTest, TakenNumberIsRefusedWithoutReservingAnId)
{
    ObjectId first = INVALID_OBJECT;
    addItem(2.0, &first);
    {
        Archive::EditTransaction transaction(dbId);
        ObjectId id = INVALID_OBJECT;
        try {
            editDirectory()->add(Archive::ObjectPtr<Item>::create(), id, dbId, 2.0);
            FAIL() << "no error";
        } catch (const archive_exception& e) {
            EXPECT_EQ(e.code, 28);
            EXPECT_EQ(e.arrayId, itemArray);
            EXPECT_EQ(e.objectId, INVALID_OBJECT);
        }
        EXPECT_EQ(id, INVALID_OBJECT);
        // The next add gets the id that an add would have got anyway.
        editDirectory()->add(Archive::ObjectPtr<Item>::create(), id, dbId, 3.0);
        EXPECT_EQ(id, first + 1);
        transaction.commit();
    }
    EXPECT_EQ(Archive::objectCount(itemArray, dbId), 2u);
}

TEST_F(DirectoryTest, RemoveAndRestoreByNumber)
{
    ObjectId id = INVALID_OBJECT;
    addItem(2.0, &id);
    Archive::ConstObjectPtr<Item> removed;
    {
        Archive::EditTransaction transaction(dbId);
        EXPECT_FALSE(editDirectory()->removeByNumber(dbId, 8.0));
        removed = editDirectory()->removeByNumber(dbId, 2.0);
        transaction.commit();
    }
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed.id(), id);
    EXPECT_TRUE(committedDirectory()->isEmpty());
    EXPECT_EQ(Archive::objectCount(itemArray, dbId), 0u);

    addItem(2.0);
    Archive::EditTransaction transaction(dbId);
    auto directory = editDirectory();
    EXPECT_EQ(errorCodeOf([&] { directory->restore(removed, 0xFFFFFFFFu, dbId, 2.0); }), 28);
    EXPECT_EQ(errorCodeOf([&] {
                  directory->restore(Archive::ConstObjectPtr<Item>(), 0xFFFFFFFFu, dbId, 5.0);
              }),
              29);
    EXPECT_EQ(directory->restore(removed, 0xFFFFFFFFu, dbId, 5.0), 5.0);
    transaction.commit();
    EXPECT_EQ(committedDirectory()->idForNumber(5.0), id);
    EXPECT_EQ(Archive::objectCount(itemArray, dbId), 2u);
}

TEST_F(DirectoryTest, AbortDropsNumberingWithTheObject)
{
    {
        Archive::EditTransaction transaction(dbId);
        ObjectId id = INVALID_OBJECT;
        editDirectory()->add(Archive::ObjectPtr<Item>::create(), id, dbId, 1.0);
        transaction.abort();
    }
    EXPECT_TRUE(committedDirectory()->isEmpty());
    EXPECT_EQ(Archive::objectCount(itemArray, dbId), 0u);
}

TEST_F(DirectoryTest, IteratesInNumberOrder)
{
    ObjectId a = INVALID_OBJECT, b = INVALID_OBJECT;
    addItem(7.0, &a);
    addItem(1.5, &b);
    ItemDirectory::Iterator it(*committedDirectory(), false, dbId);
    ASSERT_FALSE(it.atEnd());
    EXPECT_EQ(it.number(), 1.5);
    EXPECT_EQ(it.object().id(), b);
    it.next();
    EXPECT_EQ(it.number(), 7.0);
    EXPECT_EQ(it.object().id(), a);
    it.next();
    EXPECT_TRUE(it.atEnd());
    EXPECT_EQ(it.number(), noNumber);
}

TEST_F(DirectoryTest, CloneCopiesMapsWithoutId)
{
    addItem(3.0);
    const auto directory = committedDirectory();
    std::unique_ptr<Archive::ObjectBase> copy(directory->clone());
    auto* typed = dynamic_cast<ItemDirectory*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->id, INVALID_OBJECT);
    EXPECT_TRUE(static_cast<const DirectoryBase&>(*typed) ==
                static_cast<const DirectoryBase&>(*directory));
    EXPECT_EQ(typed->typeCode(), 8802);
}

TEST(ArchiveDirectoryStream, ObjectPartThenMapsInTheirTags)
{
    ItemDirectory written;
    written.insert(4.0, 9);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        BinaryOutStream out(1, &buffer);
        written.streamOut(out);
    }
    // Tag 52 (empty object part), tag 53, then the two maps (tag 8, count 1, entry).
    EXPECT_EQ(buffer.data().toHex(), QByteArray("0034"
                                                "0035"
                                                "0008"
                                                "00000001"
                                                "4010000000000000"
                                                "00000009"
                                                "0008"
                                                "00000001"
                                                "00000009"
                                                "4010000000000000"));
    buffer.seek(0);
    BinaryInStream in(&buffer);
    ItemDirectory read;
    read.streamIn(in);
    EXPECT_TRUE(static_cast<const DirectoryBase&>(read) == written);
}

TEST_F(DirectoryTest, TransponderReportsRenumbering)
{
    ObjectId id = INVALID_OBJECT;
    addItem(2.0, &id);
    Archive::DirectoryTransponderBase transponder(directoryId, itemArray, dbId);
    QSignalSpy spy(&transponder,
                   QOverload<Archive::ArrayId, Archive::ObjectId, decimal, decimal>::of(
                       &Archive::DirectoryTransponderBase::objectChanged));
    {
        Archive::EditTransaction transaction(dbId);
        auto directory = editDirectory();
        directory->eraseNumber(2.0);
        directory->insert(5.0, id);
        transaction.commit();
    }
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<Archive::ArrayId>(), itemArray);
    EXPECT_EQ(spy[0][1].value<Archive::ObjectId>(), id);
    EXPECT_EQ(spy[0][2].toDouble(), 5.0);
    EXPECT_EQ(spy[0][3].toDouble(), 2.0);
    {
        Archive::EditTransaction transaction(dbId);
        editDirectory()->removeByNumber(dbId, 5.0);
        transaction.commit();
    }
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[1][2].toDouble(), noNumber);
    EXPECT_EQ(spy[1][3].toDouble(), 5.0);
}

} // namespace
