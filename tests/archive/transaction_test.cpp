// Edit transactions: sequence numbers, commit conflicts, refusals and id handling.
#include "db_core_fixture.h"

#include "archive/array_transponder.h"
#include "archive/object_transponder.h"
#include "zelkor_core/debug_print.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace DbCoreTest;
using Archive::EditTransaction;
using Archive::ObjectPtr;

class TransactionTest : public DatabaseTest
{
protected:
    // Removes a widget, handing back the removed object for restoring.
    Archive::ConstObjectPtr<Archive::ObjectBase> removeKeepingWidget(Archive::ObjectId id)
    {
        auto removed = Archive::findObject(widgets, id, dbId);
        removeWidget(id);
        return removed;
    }
    void restoreWidget(const Archive::ConstObjectPtr<Archive::ObjectBase>& removed)
    {
        Archive::restoreObject(widgets, removed, Archive::INVALID_OBJECT, dbId);
    }
};

TEST_F(TransactionTest, SequenceNumbersFollowEditsRemovalsAndReuse)
{
    const auto id = addWidget(1, 5);
    Archive::ObjectArray& array = db->requireArray(widgets);
    EXPECT_EQ(array.sequenceOf(5), 0x01000001u);
    setValue(id, 2);
    EXPECT_EQ(array.sequenceOf(5), 0x01000002u);
    setValue(id, 3);
    EXPECT_EQ(array.sequenceOf(5), 0x01000003u);
    removeWidget(id);
    EXPECT_EQ(array.sequenceOf(5), 0x01000004u);
    EXPECT_FALSE(array.holdsObject(5));
    addWidget(4, 5);
    EXPECT_EQ(array.sequenceOf(5), 0x02000005u);
    EXPECT_EQ(valueOf(5), 4);
}

// Two threads edit one object from the same committed version; the second commit fails whole.
TEST_F(TransactionTest, SecondOfTwoConflictingCommitsFailsWhole)
{
    const auto shared = addWidget(1);
    const auto other = addWidget(10);
    EditTransaction first(dbId);
    Archive::editObject<Widget>(shared, dbId)->value = 2;
    Archive::editObject<Widget>(other, dbId)->value = 20;
    std::thread second([&] {
        EditTransaction transaction(dbId);
        Archive::editObject<Widget>(shared, dbId)->value = 3;
        transaction.commit();
    });
    second.join();
    Archive::ObjectId added = Archive::INVALID_OBJECT;
    Archive::addObject(widgets, added, ObjectPtr<Widget>::create(99), dbId);
    EXPECT_EQ(errorCodeOf([&] { first.commit(); }), 1);
    EXPECT_FALSE(first.isCommitted());
    EXPECT_EQ(valueOf(shared), 3);
    EXPECT_EQ(valueOf(other), 10) << "nothing of the failed commit is applied";
    EXPECT_FALSE(db->requireArray(widgets).holdsObject(added));
    EXPECT_FALSE(Archive::isEditing(dbId)) << "the failed commit ends the transaction";
    EXPECT_EQ(addWidget(7, added), added) << "the id reserved by the failed add is free again";
}

TEST_F(TransactionTest, TouchedArrayChangedByAnotherThreadFailsTheCommit)
{
    addWidget(1);
    EditTransaction transaction(dbId);
    Archive::touchArray(widgets, dbId);
    Archive::touchArray(widgets, dbId);
    std::thread other([&] { addWidget(2); });
    other.join();
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(gadgets, id, ObjectPtr<Gadget>::create(), dbId);
    EXPECT_EQ(errorCodeOf([&] { transaction.commit(); }), 1);
    EXPECT_EQ(Archive::objectCount(gadgets, dbId), 0u);
}

TEST_F(TransactionTest, TouchedArrayUnchangedCommits)
{
    addWidget(1);
    EditTransaction transaction(dbId);
    Archive::touchArray(widgets, dbId);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(widgets, id, ObjectPtr<Widget>::create(2), dbId);
    EXPECT_NO_THROW(transaction.commit());
    EXPECT_EQ(Archive::objectCount(widgets, dbId), 2u);
}

TEST_F(TransactionTest, NestedBeginIsRefusedAndTheFirstStaysOpen)
{
    EditTransaction transaction(dbId);
    EXPECT_EQ(errorCodeOf([&] { EditTransaction nested(dbId); }), 13);
    EXPECT_TRUE(Archive::isEditing(dbId));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    EXPECT_NO_THROW(Archive::addObject(widgets, id, ObjectPtr<Widget>::create(1), dbId));
}

TEST_F(TransactionTest, EveryEditFromADeliveringThreadIsRefusedWithCode15)
{
    const auto id = addWidget(1);
    Archive::ArrayTransponder transponder(widgets, dbId);
    std::vector<int> codes;
    bool editing = true;
    transponder.callback = [&](const Archive::ArrayChangeSignal&) {
        auto committed = Archive::findObject(widgets, id, dbId);
        editing = Archive::isEditing(dbId);
        Archive::ObjectId fresh = Archive::INVALID_OBJECT;
        codes = {errorCodeOf([&] { EditTransaction nested(dbId); }),
                 errorCodeOf([&] { Archive::editObject(widgets, id, dbId); }),
                 errorCodeOf([&] {
                     Archive::addObject(widgets, fresh, ObjectPtr<Widget>::create(), dbId);
                 }),
                 errorCodeOf([&] { Archive::removeObject(widgets, committed, dbId); }),
                 errorCodeOf([&] { Archive::touchArray(widgets, dbId); }),
                 errorCodeOf([&] { Archive::restoreObject(widgets, committed, 0, dbId); }),
                 errorCodeOf([&] {
                     Archive::replaceObject(widgets, id, committed.sequence(),
                                            ObjectPtr<Widget>::create(), dbId);
                 }),
                 errorCodeOf([&] { Archive::EditIteratorBase iterator(widgets, dbId); })};
    };
    setValue(id, 2);
    EXPECT_EQ(codes, std::vector<int>(8, 15));
    EXPECT_FALSE(editing);
}

TEST_F(TransactionTest, EmptyTransactionCallsNeitherCallbackNorTransponder)
{
    int committedCalls = 0;
    int deliveries = 0;
    db->callbacks.committed = [&](int id) {
        EXPECT_EQ(id, dbId);
        ++committedCalls;
    };
    Archive::ArrayTransponder transponder(widgets, dbId);
    transponder.callback = [&](const Archive::ArrayChangeSignal&) { ++deliveries; };
    {
        EditTransaction transaction(dbId);
        transaction.commit();
    }
    EXPECT_EQ(committedCalls, 0);
    EXPECT_EQ(deliveries, 0);
    EXPECT_FALSE(db->modified());
    addWidget(1);
    EXPECT_EQ(committedCalls, 1);
    EXPECT_EQ(deliveries, 1);
    EXPECT_TRUE(db->modified());
}

TEST_F(TransactionTest, ChangesOfMemoryOnlyArraysLeaveTheDatabaseUnmodified)
{
    addWidget(1, Archive::INVALID_OBJECT, memoryOnly);
    EXPECT_FALSE(db->modified());
    EXPECT_EQ(Archive::objectCount(memoryOnly, dbId), 1u);
}

std::string printed;

void capturePrint(const char* text)
{
    printed += text;
}

TEST_F(TransactionTest, SlowDeliveryPrintsTheWarning)
{
    Archive::ArrayTransponder transponder(widgets, dbId);
    transponder.callback = [](const Archive::ArrayChangeSignal&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    };
    printed.clear();
    DebugPrintWriter previous = setDebugPrintWriter(capturePrint);
    addWidget(1);
    setDebugPrintWriter(previous);
    EXPECT_EQ(printed.rfind("WARNING - Database::commitContext() transponders took ", 0), 0u)
        << printed;
    EXPECT_EQ(printed.back(), '\n');
    EXPECT_NE(printed.find("us\n"), std::string::npos);
}

TEST_F(TransactionTest, FullArrayRefusesAnAddWithCode16)
{
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(addWidget(i, Archive::INVALID_OBJECT, small), Archive::ObjectId(i));
    EditTransaction transaction(dbId);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    try {
        Archive::addObject(small, id, ObjectPtr<Widget>::create(), dbId);
        FAIL() << "no exception";
    } catch (const Archive::archive_exception& e) {
        EXPECT_EQ(e.code, 16);
        EXPECT_EQ(e.arrayId, small);
        EXPECT_EQ(e.dbId, std::uint32_t(dbId));
    }
    Archive::ObjectId taken = 3;
    EXPECT_EQ(
        errorCodeOf([&] { Archive::addObject(small, taken, ObjectPtr<Widget>::create(), dbId); }),
        16);
}

TEST_F(TransactionTest, SlotAtLastGenerationTakesNoFurtherObject)
{
    Archive::ObjectArray& array = db->requireArray(widgets);
    // A slot whose 255th object is about to go.
    addWidget(1, 4);
    ObjectSlot slot = array.committedSlot(4);
    slot.sequence = 0xFF000002u;
    array.storeSlot(4, slot);
    removeWidget(4);
    EXPECT_EQ(array.sequenceOf(4), 0xFF000003u);
    EditTransaction transaction(dbId);
    Archive::ObjectId id = 4;
    EXPECT_EQ(
        errorCodeOf([&] { Archive::addObject(widgets, id, ObjectPtr<Widget>::create(), dbId); }),
        16);
    id = Archive::INVALID_OBJECT;
    Archive::addObject(widgets, id, ObjectPtr<Widget>::create(), dbId);
    EXPECT_NE(id, 4u) << "the exhausted id is never handed out again";
}

TEST_F(TransactionTest, AddIntoAnExhaustedSlotFailsTheCommit)
{
    Archive::ObjectArray& array = db->requireArray(widgets);
    array.storeSlot(6, ObjectSlot{nullptr, 0xFF000010u, 0});
    EditTransaction transaction(dbId);
    Archive::ObjectId id = 6;
    Archive::addObject(widgets, id, ObjectPtr<Widget>::create(), dbId);
    EXPECT_EQ(errorCodeOf([&] { transaction.commit(); }), 1);
    EXPECT_FALSE(array.holdsObject(6));
}

TEST_F(TransactionTest, AbortReleasesAddedAndRestoredIds)
{
    const auto id = addWidget(1);
    const auto removed = removeKeepingWidget(id);
    {
        EditTransaction transaction(dbId);
        restoreWidget(removed);
        Archive::ObjectId fresh = 500;
        Archive::addObject(widgets, fresh, ObjectPtr<Widget>::create(), dbId);
    }
    EditTransaction again(dbId);
    EXPECT_NO_THROW(restoreWidget(removed));
    Archive::ObjectId fresh = 500;
    EXPECT_NO_THROW(Archive::addObject(widgets, fresh, ObjectPtr<Widget>::create(), dbId));
}

TEST_F(TransactionTest, FailedCommitReleasesRestoredIds)
{
    const auto id = addWidget(1);
    const auto other = addWidget(2);
    const auto removed = removeKeepingWidget(id);
    EditTransaction transaction(dbId);
    restoreWidget(removed);
    Archive::editObject<Widget>(other, dbId)->value = 5;
    std::thread conflicting([&] { setValue(other, 6); });
    conflicting.join();
    EXPECT_EQ(errorCodeOf([&] { transaction.commit(); }), 1);
    EditTransaction retry(dbId);
    EXPECT_NO_THROW(restoreWidget(removed));
    retry.commit();
    EXPECT_EQ(valueOf(id), 1);
}

TEST_F(TransactionTest, RestoreThenRemoveReleasesTheIdInsteadOfRestoring)
{
    const auto id = addWidget(1);
    const auto removed = removeKeepingWidget(id);
    {
        EditTransaction transaction(dbId);
        restoreWidget(removed);
        Archive::removeObject(widgets, removed, dbId);
        EXPECT_FALSE(Archive::findCurrentObject(widgets, id, dbId));
        transaction.commit();
    }
    EXPECT_FALSE(db->requireArray(widgets).holdsObject(id));
    EditTransaction again(dbId);
    EXPECT_NO_THROW(restoreWidget(removed));
}

TEST_F(TransactionTest, TransactionStaysOnItsDatabaseWhenTheDefaultChanges)
{
    const Archive::ArrayDefinition none[] = {{-1, 0, QString(), 0}};
    const int other = Archive::Database::create(Archive::DatabaseSettings(), none, -1);
    {
        EditTransaction transaction; // the default database
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(widgets, id, ObjectPtr<Widget>::create(5), dbId);
        Archive::Database::setDefaultId(other);
        transaction.commit();
    }
    Archive::Database::setDefaultId(dbId);
    Archive::Database::destroy(other);
    EXPECT_EQ(valueOf(0), 5);
    EXPECT_FALSE(Archive::isEditing(dbId));
}

TEST_F(TransactionTest, RunInTransactionReportsSuccessAndFailure)
{
    int failures = 0;
    int successes = 0;
    auto onFailure = [&] { ++failures; };
    auto onSuccess = [&] { ++successes; };
    EXPECT_TRUE(Archive::runInTransaction(
        [&] {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(widgets, id, ObjectPtr<Widget>::create(3), dbId);
        },
        onFailure, onSuccess, dbId));
    EXPECT_FALSE(Archive::runInTransaction(
        [&] {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(widgets, id, ObjectPtr<Widget>::create(4), dbId);
            Archive::addObject(99, id, ObjectPtr<Widget>::create(4), dbId);
        },
        onFailure, onSuccess, dbId));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Archive::objectCount(widgets, dbId), 1u);
    EXPECT_FALSE(Archive::isEditing(dbId));
    EXPECT_THROW(Archive::runInTransaction(std::function<void()>(), {}, {}, dbId),
                 std::bad_function_call);
    EXPECT_FALSE(Archive::isEditing(dbId));
}

// An edit followed by a removal of the same object removes the committed object, checked
// against the committed version.
TEST_F(TransactionTest, EditThenRemoveRemovesTheCommittedObject)
{
    const auto id = addWidget(1);
    const auto stale = addWidget(2);
    {
        EditTransaction transaction(dbId);
        ObjectPtr<Widget> pending = Archive::editObject<Widget>(id, dbId);
        pending->value = 5;
        Archive::removeObject(widgets, pending, dbId);
        transaction.commit();
    }
    Archive::ObjectArray& array = db->requireArray(widgets);
    EXPECT_FALSE(array.holdsObject(id));
    EXPECT_EQ(array.sequenceOf(id), 0x01000002u);
    EditTransaction transaction(dbId);
    Archive::editObject<Widget>(stale, dbId)->value = 6;
    Archive::removeObject(widgets, Archive::findCurrentObject(widgets, stale, dbId), dbId);
    std::thread other([&] { setValue(stale, 7); });
    other.join();
    EXPECT_EQ(errorCodeOf([&] { transaction.commit(); }), 1);
    EXPECT_EQ(valueOf(stale), 7);
}

// Editing an id without a committed object writes nothing: the transaction stays empty.
TEST_F(TransactionTest, EditOfAnEmptySlotOpensNoRecord)
{
    int committedCalls = 0;
    db->callbacks.committed = [&](int) { ++committedCalls; };
    EditTransaction transaction(dbId);
    EXPECT_TRUE(Archive::editObject(widgets, 3, dbId).isNull());
    transaction.commit();
    EXPECT_EQ(committedCalls, 0);
    EXPECT_EQ(Archive::arraySlotCount(widgets, dbId), 0u);
}

} // namespace

namespace {

using namespace DbCoreTest;

using RemoteEditTest = DatabaseTest;

TEST_F(RemoteEditTest, AppliesTheOtherSidesSequencesAndTimesAndDelivers)
{
    Archive::ArrayTransponder watcher(widgets, dbId);
    int deliveries = 0;
    watcher.callback = [&](const Archive::ArrayChangeSignal&) { ++deliveries; };
    Archive::EditSet edits;
    Archive::EditRecord add;
    add.kind = Archive::EditRecord::Add;
    add.version = ObjectSlot{std::make_shared<Widget>(4), 0x03000007u, 0};
    add.remoteTime = 1234;
    edits[Archive::EditKey{widgets, 6}] = add;
    db->handleRemoteEdit(edits, 99);
    const ObjectSlot slot = db->requireArray(widgets).committedSlot(6);
    EXPECT_EQ(slot.sequence, 0x03000007u);
    EXPECT_EQ(slot.modifiedTime, 1234u);
    EXPECT_EQ(valueOf(6), 4);
    EXPECT_EQ(deliveries, 1);
    EXPECT_TRUE(db->modified());
    Archive::EditTransaction transaction(dbId);
    Archive::ObjectId taken = 6;
    EXPECT_EQ(errorCodeOf([&] {
                  Archive::addObject(widgets, taken, Archive::ObjectPtr<Widget>::create(), dbId);
              }),
              16)
        << "the remote add claimed its id";
}

// A change that fails while being applied is printed and skipped; the other records of the set
// are applied. A restore takes the commit time, never the remote time.
TEST_F(RemoteEditTest, ApplyFailuresArePrintedAndTheOtherRecordsApplied)
{
    Archive::EditSet edits;
    Archive::EditRecord restore;
    restore.kind = Archive::EditRecord::Restore;
    restore.version = ObjectSlot{std::make_shared<Widget>(3), 0x01000003u, 0};
    restore.expected = Archive::INVALID_OBJECT;
    restore.remoteTime = 1234;
    edits[Archive::EditKey{widgets, 5}] = restore;
    Archive::EditRecord empty = restore;
    empty.version = ObjectSlot();
    edits[Archive::EditKey{widgets, 6}] = empty;
    Archive::EditRecord add;
    add.kind = Archive::EditRecord::Add;
    add.version = ObjectSlot{std::make_shared<Widget>(4), 0x01000001u, 0};
    edits[Archive::EditKey{widgets, 8}] = add;
    printed.clear();
    DebugPrintWriter previous = setDebugPrintWriter(capturePrint);
    db->handleRemoteEdit(edits, 99);
    setDebugPrintWriter(previous);
    const std::string expected = "Archive error 23 (ObjId 6, ArrayId 2, dbId " +
                                 std::to_string(dbId) +
                                 ") - unable to handle archive exception when applying edits\n";
    EXPECT_EQ(printed, expected);
    const ObjectSlot restored = db->requireArray(widgets).committedSlot(5);
    EXPECT_EQ(restored.sequence, 0x01000005u);
    EXPECT_EQ(restored.modifiedTime, 99u);
    EXPECT_EQ(valueOf(5), 3);
    EXPECT_FALSE(db->requireArray(widgets).holdsObject(6));
    EXPECT_EQ(valueOf(8), 4);
    EXPECT_EQ(db->requireArray(widgets).committedSlot(8).modifiedTime, 99u);
}

} // namespace
