// The object-added signal over a real object database: one signal per commit that adds, none
// for edits and removals.
#include "appengine/object_added_transponder.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ObjectAddedTransponderTest {

class Note : public Archive::ObjectBase
{
public:
    explicit Note(int value = 0) : value(value) {}
    Archive::ObjectBase* clone() const override { return new Note(*this); }
    int value;
};

constexpr Archive::ArrayId notes = 3;
constexpr Archive::ArrayId others = 4;

} // namespace ObjectAddedTransponderTest

template <> inline Archive::ArrayId getArrayIdForType<ObjectAddedTransponderTest::Note>()
{
    return ObjectAddedTransponderTest::notes;
}

namespace ObjectAddedTransponderTest {

class ObjectAddedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {int(notes), 0x80000000u, QStringLiteral("notes"), 100},
            {int(others), 0x80000000u, QStringLiteral("others"), 100},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("object-added");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
    }

    void TearDown() override
    {
        watcher.reset();
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    Archive::ObjectId add(Archive::EditTransaction&, int value, Archive::ArrayId array = notes)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(array, id, Archive::ObjectPtr<Note>::create(value), dbId);
        return id;
    }

    int dbId = -1;
    std::unique_ptr<ObjectAddedTransponder> watcher;
};

TEST_F(ObjectAddedTest, ThreeAddsInOneCommitSignalOnce)
{
    watcher = std::make_unique<ObjectAddedTransponder>(notes);
    QSignalSpy added(watcher.get(), &ObjectAddedTransponder::objectAdded);
    {
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < 3; ++i)
            add(transaction, i);
        transaction.commit();
    }
    EXPECT_EQ(added.count(), 1);
    {
        Archive::EditTransaction transaction(dbId);
        add(transaction, 9);
        transaction.commit();
    }
    EXPECT_EQ(added.count(), 2);
}

TEST_F(ObjectAddedTest, EditsRemovalsAndOtherArraysSignalNothing)
{
    Archive::ObjectId first = Archive::INVALID_OBJECT;
    Archive::ObjectId second = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        first = add(transaction, 1);
        second = add(transaction, 2);
        transaction.commit();
    }
    watcher = std::make_unique<ObjectAddedTransponder>(notes);
    QSignalSpy added(watcher.get(), &ObjectAddedTransponder::objectAdded);
    {
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<Note>(first, dbId)->value = 10;
        transaction.commit();
    }
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(notes, Archive::findObject(notes, second, dbId), dbId);
        transaction.commit();
    }
    {
        Archive::EditTransaction transaction(dbId);
        add(transaction, 3, others);
        transaction.commit();
    }
    {
        // Rolled back: nothing was added.
        Archive::EditTransaction transaction(dbId);
        add(transaction, 4);
    }
    EXPECT_EQ(added.count(), 0);
}

TEST_F(ObjectAddedTest, AnEditBesideAnAddStillSignals)
{
    Archive::ObjectId first = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        first = add(transaction, 1);
        transaction.commit();
    }
    watcher = std::make_unique<ObjectAddedTransponder>(notes);
    QSignalSpy added(watcher.get(), &ObjectAddedTransponder::objectAdded);
    {
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<Note>(first, dbId)->value = 5;
        add(transaction, 2);
        transaction.commit();
    }
    EXPECT_EQ(added.count(), 1);
}

} // namespace ObjectAddedTransponderTest
