// Change signals: what transponders receive after a commit, merging, and queued delivery.
#include "db_core_fixture.h"

#include "archive/array_change.h"
#include "archive/array_transponder.h"
#include "archive/object_iterator_base.h"
#include "archive/object_transponder.h"
#include "archive/recursive_lock_holder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace DbCoreTest;
using Archive::ArrayChangeSignal;
using Archive::ArrayObjectChange;
using Archive::ArrayObjectChanges;
using Archive::EditTransaction;
using Archive::ObjectChangeSignal;
using Archive::ObjectId;
using Archive::ObjectPtr;

using TransponderTest = DatabaseTest;

// What a transponder saw, in order: object ids, with -1 for an array signal.
struct Journal
{
    std::vector<long> entries;
};

TEST_F(TransponderTest, ObjectSignalsInIdOrderToEveryObjectTransponderThenOneArraySignal)
{
    for (int i = 0; i < 8; ++i)
        addWidget(i);
    Journal journal;
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> watchers;
    for (ObjectId id : {7u, 3u, 5u}) {
        watchers.push_back(std::make_unique<Archive::ObjectTransponder>(widgets, id, dbId));
        watchers.back()->callback = [&journal](const ObjectChangeSignal& s) {
            journal.entries.push_back(long(s.objectId));
        };
    }
    Archive::ArrayTransponder arrayWatcher(widgets, dbId);
    ArrayChangeSignal received;
    arrayWatcher.callback = [&](const ArrayChangeSignal& s) {
        journal.entries.push_back(-1);
        received = s;
    };
    auto oldSeven = Archive::findObject(widgets, 7, dbId);
    {
        EditTransaction transaction(dbId);
        Archive::editObject<Widget>(7, dbId)->value = 70;
        Archive::editObject<Widget>(3, dbId)->value = 30;
        transaction.commit();
    }
    EXPECT_EQ(journal.entries, (std::vector<long>{3, 7, -1}));
    ASSERT_TRUE(received.changes);
    EXPECT_EQ(received.dbId, dbId);
    EXPECT_EQ(received.arrayId, widgets);
    ASSERT_EQ(received.changes->size(), 2u);
    const ArrayObjectChange& seven = *received.changes->rbegin();
    EXPECT_EQ(seven.objectId, 7u);
    EXPECT_EQ(seven.oldVersion.object, oldSeven.slot().object);
    EXPECT_EQ(static_cast<Widget*>(seven.newVersion.object.get())->value, 70);

    Archive::ArrayChange<Widget> typed(received);
    EXPECT_TRUE(typed.added.empty());
    EXPECT_TRUE(typed.removed.empty());
    ASSERT_EQ(typed.changed.size(), 2u);
    EXPECT_EQ(typed.changed[0].first->value, 3);
    EXPECT_EQ(typed.changed[0].second->value, 30);
}

TEST_F(TransponderTest, AddShowsNoOldVersionAndRemovalNoNewVersion)
{
    const auto existing = addWidget(1);
    Archive::ArrayTransponder watcher(widgets, dbId);
    ArrayChangeSignal received;
    watcher.callback = [&](const ArrayChangeSignal& s) { received = s; };
    ObjectId added = Archive::INVALID_OBJECT;
    {
        EditTransaction transaction(dbId);
        Archive::addObject(widgets, added, ObjectPtr<Widget>::create(2), dbId);
        Archive::removeObject(widgets, Archive::findObject(widgets, existing, dbId), dbId);
        transaction.commit();
    }
    Archive::ArrayChange<Widget> typed(received);
    ASSERT_EQ(typed.added.size(), 1u);
    EXPECT_EQ(typed.added[0]->value, 2);
    ASSERT_EQ(typed.removed.size(), 1u);
    EXPECT_EQ(typed.removed[0]->value, 1);
    EXPECT_TRUE(typed.changed.empty());
}

// An array transponder made by an object transponder's callback, while the commit delivers its
// object signals, gets that commit's array signal: the array list is looked at only after them.
TEST_F(TransponderTest, ArrayWatcherMadeDuringObjectSignalsGetsTheArraySignal)
{
    const ObjectId id = addWidget(1);
    Archive::ObjectTransponder objectWatcher(widgets, id, dbId);
    std::unique_ptr<Archive::ArrayTransponder> lateWatcher;
    std::vector<ObjectId> received;
    objectWatcher.callback = [&](const ObjectChangeSignal&) {
        lateWatcher = std::make_unique<Archive::ArrayTransponder>(widgets, dbId);
        lateWatcher->callback = [&](const ArrayChangeSignal& s) {
            for (const ArrayObjectChange& change : *s.changes)
                received.push_back(change.objectId);
        };
    };
    {
        EditTransaction transaction(dbId);
        Archive::editObject<Widget>(id, dbId)->value = 10;
        transaction.commit();
    }
    EXPECT_EQ(received, (std::vector<ObjectId>{id}));
}

TEST_F(TransponderTest, AddAndRemoveInOneTransactionSendNothing)
{
    Archive::ArrayTransponder watcher(widgets, dbId);
    int deliveries = 0;
    watcher.callback = [&](const ArrayChangeSignal&) { ++deliveries; };
    ObjectId id = Archive::INVALID_OBJECT;
    {
        EditTransaction transaction(dbId);
        auto widget = ObjectPtr<Widget>::create(5);
        Archive::addObject(widgets, id, widget, dbId);
        Archive::removeObject(widgets, Archive::findCurrentObject(widgets, id, dbId), dbId);
        transaction.commit();
    }
    EXPECT_EQ(deliveries, 0);
    EXPECT_EQ(Archive::objectCount(widgets, dbId), 0u);
    EXPECT_EQ(addWidget(6, id), id) << "the reserved id is free again";
}

TEST_F(TransponderTest, ConstructionForAMissingArrayOrDatabaseRaises)
{
    EXPECT_EQ(errorCodeOf([&] { Archive::ArrayTransponder t(40, dbId); }), 8);
    EXPECT_EQ(errorCodeOf([&] { Archive::ObjectTransponder t(widgets, 1, dbId + 50); }), 3);
    EXPECT_TRUE(db->requireArray(widgets).arrayTransponders.isEmpty());
}

TEST_F(TransponderTest, CallbackExceptionLeavesTheCommitAndReleasesTheLocks)
{
    addWidget(1, 0);
    Archive::ArrayTransponder widgetWatcher(widgets, dbId);
    widgetWatcher.callback = [](const ArrayChangeSignal&) { throw std::runtime_error("callback"); };
    Archive::ArrayTransponder gadgetWatcher(gadgets, dbId);
    int gadgetDeliveries = 0;
    gadgetWatcher.callback = [&](const ArrayChangeSignal&) { ++gadgetDeliveries; };
    {
        EditTransaction transaction(dbId);
        Archive::editObject<Widget>(0, dbId)->value = 2;
        ObjectId added = Archive::INVALID_OBJECT;
        Archive::addObject(gadgets, added, ObjectPtr<Gadget>::create(), dbId);
        EXPECT_THROW(transaction.commit(), std::runtime_error);
    }
    EXPECT_EQ(valueOf(0), 2);
    EXPECT_EQ(Archive::objectCount(gadgets, dbId), 1u);
    EXPECT_EQ(gadgetDeliveries, 0) << "arrays after the failing one get no signals";
    for (const RecursiveLock* lock :
         {&db->editLock, &db->fileLock, &db->dataLock, &db->transponderLock})
        EXPECT_EQ(lock->owner.load(), RecursiveLock::noOwner);
}

// A committing thread holds the edit lock while it waits for the transponder lock, so a
// delivering thread that reads the thread's view must not wait for the edit lock.
TEST_F(TransponderTest, ReadingTheViewWhileDeliveringDoesNotWaitForTheEditLock)
{
    addWidget(1, 0);
    std::promise<void> holding;
    std::promise<void> readDone;
    std::future<void> readDoneFuture = readDone.get_future();
    bool holderWaitedInVain = false;
    std::thread holder;
    Archive::ArrayTransponder watcher(widgets, dbId);
    std::vector<ObjectId> seen;
    watcher.callback = [&](const ArrayChangeSignal&) {
        holder = std::thread([&] {
            Archive::RecursiveLockHolder edit(db->editLock);
            holding.set_value();
            holderWaitedInVain =
                readDoneFuture.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
        });
        holding.get_future().wait();
        Archive::ObjectArray& array = db->requireArray(widgets);
        seen.push_back(
            Archive::ObjectIteratorBase::nextWithPendingEdits(array, Archive::INVALID_OBJECT)
                .object->id);
        seen.push_back(Archive::ObjectIteratorBase::seekWithPendingEdits(array, 0).object->id);
        readDone.set_value();
    };
    setValue(0, 2);
    holder.join();
    EXPECT_EQ(seen, (std::vector<ObjectId>{0, 0}));
    EXPECT_FALSE(holderWaitedInVain);
}

ObjectSlot version(int value)
{
    return ObjectSlot{std::make_shared<Widget>(value), std::uint32_t(value), 0};
}

TEST(MergeArrayChangesTest, AddedThenRemovedLeavesNothing)
{
    ObjectSlot v1 = version(1);
    ArrayObjectChanges accumulated{{5, v1, ObjectSlot()}};
    ArrayObjectChanges newer{{5, ObjectSlot(), v1}};
    Archive::mergeArrayChanges(accumulated, newer);
    EXPECT_TRUE(accumulated.empty());
}

TEST(MergeArrayChangesTest, ChainsToTheOldestOldAndTheNewestNew)
{
    ObjectSlot v1 = version(1), v2 = version(2), v3 = version(3);
    ArrayObjectChanges accumulated{{5, v2, v1}};
    ArrayObjectChanges newer{{5, v3, v2}, {6, v3, ObjectSlot()}, {7, ObjectSlot(), ObjectSlot()}};
    Archive::mergeArrayChanges(accumulated, newer);
    ASSERT_EQ(accumulated.size(), 2u);
    const ArrayObjectChange& five = *accumulated.begin();
    EXPECT_EQ(five.newVersion.object, v3.object);
    EXPECT_EQ(five.oldVersion.object, v1.object);
    EXPECT_EQ(five.oldVersion.sequence, 1u);
    EXPECT_EQ(accumulated.rbegin()->objectId, 6u);
}

TEST(MergeArrayChangesTest, EmptyAccumulatedTakesACopy)
{
    ArrayObjectChanges accumulated;
    ArrayObjectChanges newer{{2, version(1), ObjectSlot()}};
    Archive::mergeArrayChanges(accumulated, newer);
    EXPECT_EQ(accumulated.size(), 1u);
    Archive::mergeArrayChanges(accumulated, accumulated);
    EXPECT_EQ(accumulated.size(), 1u);
}

TEST(MergeArrayChangesTest, MergingASetIntoItselfKeepsEachChangeOnce)
{
    ObjectSlot v1 = version(1), v2 = version(2);
    ArrayObjectChanges changes{{2, v2, v1}, {4, v1, ObjectSlot()}, {7, ObjectSlot(), ObjectSlot()}};
    Archive::mergeArrayChanges(changes, changes);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes.begin()->newVersion.object, v2.object);
    EXPECT_EQ(changes.begin()->oldVersion.object, v1.object);
    EXPECT_EQ(changes.rbegin()->objectId, 4u);
    EXPECT_EQ(changes.rbegin()->newVersion.object, v1.object);
}

// A receiver living on another thread gets a queued copy of the signal.
class Receiver : public QObject
{
public:
    std::vector<ObjectId> ids;
    std::vector<Qt::HANDLE> threads;
    void take(const Archive::ArrayChangeSignal& s)
    {
        for (const ArrayObjectChange& change : *s.changes)
            ids.push_back(change.objectId);
        threads.push_back(QThread::currentThreadId());
    }
};

TEST_F(TransponderTest, ReceiverOnAnotherThreadGetsAQueuedCopy)
{
    Archive::ArrayTransponder watcher(widgets, dbId);
    QThread worker;
    Receiver receiver;
    receiver.moveToThread(&worker);
    QObject::connect(&watcher, &Archive::ArrayTransponder::arrayChanged, &receiver,
                     &Receiver::take);
    worker.start();
    addWidget(1, 4);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        bool done = false;
        QMetaObject::invokeMethod(
            &receiver, [&] { done = !receiver.ids.empty(); }, Qt::BlockingQueuedConnection);
        if (done)
            break;
        QThread::msleep(5);
    }
    worker.quit();
    worker.wait();
    ASSERT_EQ(receiver.ids, std::vector<ObjectId>{4});
    EXPECT_NE(receiver.threads[0], QThread::currentThreadId());
}

} // namespace
