// The access functions: what each answers, and every error code in its order.
#include "db_core_fixture.h"

#include "archive/array_transponder.h"
#include "archive/committed_object_walk.h"
#include "archive/edit_iterator.h"
#include "archive/object_iterator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace DbCoreTest;
using Archive::ConstObjectPtr;
using Archive::EditTransaction;
using Archive::INVALID_OBJECT;
using Archive::ObjectId;
using Archive::ObjectPtr;

using ObjectAccessTest = DatabaseTest;

struct Raised
{
    int code;
    std::uint32_t objectId;
    std::uint32_t arrayId;
};

Raised raised(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Archive::archive_exception& e) {
        return Raised{e.code, e.objectId, e.arrayId};
    }
    return Raised{-1, 0, 0};
}

void expectRaised(const std::function<void()>& call, int code, std::uint32_t objectId,
                  std::uint32_t arrayId)
{
    const Raised r = raised(call);
    EXPECT_EQ(r.code, code);
    EXPECT_EQ(r.objectId, objectId);
    EXPECT_EQ(r.arrayId, arrayId);
}

TEST_F(ObjectAccessTest, FindAnswersNullBeyondTheSlotsAndRefusesAMissingArray)
{
    addWidget(1, 3);
    auto beyond = Archive::findObject(widgets, 50, dbId);
    EXPECT_TRUE(beyond.isNull());
    EXPECT_EQ(beyond.sequence(), 0u);
    auto empty = Archive::findObject(widgets, 1, dbId);
    EXPECT_TRUE(empty.isNull());
    expectRaised([&] { Archive::findObject(40, 1, dbId); }, 8, INVALID_OBJECT, 40);
    expectRaised([&] { Archive::findObject(widgets, 1, dbId + 100); }, 3, INVALID_OBJECT,
                 INVALID_OBJECT);
    EXPECT_EQ(Archive::findObjectByKey({dbId, widgets, 3}).sequence(), 0x01000001u);
}

TEST_F(ObjectAccessTest, ArrayQueriesAnswerZeroForWhatIsAbsent)
{
    addWidget(1, 3);
    EXPECT_EQ(Archive::objectCount(widgets, dbId), 1u);
    EXPECT_EQ(Archive::arraySlotCount(widgets, dbId), 4u);
    EXPECT_EQ(Archive::arrayIdLimit(small, dbId), 10u);
    EXPECT_EQ(Archive::arrayName(gadgets, dbId), QStringLiteral("gadgets"));
    EXPECT_EQ(Archive::objectCount(40, dbId), 0u);
    EXPECT_EQ(Archive::arraySlotCount(40, dbId), 0u);
    EXPECT_EQ(Archive::arrayIdLimit(40, dbId), 0u);
    EXPECT_TRUE(Archive::arrayName(40, dbId).isEmpty());
    EXPECT_EQ(Archive::getArray(widgets, dbId + 100), nullptr);
    EXPECT_EQ(Archive::objectCount(widgets, dbId + 100), 0u);
}

TEST_F(ObjectAccessTest, PendingRemovalIsSeenOnlyByTheRemovingThread)
{
    const auto id = addWidget(1);
    EditTransaction transaction(dbId);
    auto committed = Archive::findObject(widgets, id, dbId);
    Archive::removeObject(widgets, committed, dbId);
    Archive::removeObject(widgets, committed, dbId);
    EXPECT_TRUE(Archive::findCurrentObject(widgets, id, dbId).isNull());
    EXPECT_FALSE(Archive::findObject(widgets, id, dbId).isNull());
    EXPECT_TRUE(Archive::editObject(widgets, id, dbId).isNull());
    transaction.commit();
    EXPECT_TRUE(Archive::findObject(widgets, id, dbId).isNull());
}

TEST_F(ObjectAccessTest, EditTwiceAnswersTheSamePendingCloneWhileOthersSeeTheCommitted)
{
    const auto id = addWidget(1);
    EditTransaction transaction(dbId);
    ObjectPtr<Widget> first = Archive::editObject<Widget>(id, dbId);
    ObjectPtr<Widget> second = ObjectPtr<Widget>::edit(id, dbId);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    first->value = 9;
    EXPECT_EQ(ConstObjectPtr<Widget>::findCurrent(id, dbId)->value, 9);
    EXPECT_EQ(valueOf(id), 1);
    int seenElsewhere = 0;
    std::thread reader(
        [&] { seenElsewhere = Archive::findCurrentObject<Widget>(id, dbId)->value; });
    reader.join();
    EXPECT_EQ(seenElsewhere, 1);
    EXPECT_TRUE(Archive::editObject(widgets, 500, dbId).isNull());
    transaction.commit();
    EXPECT_EQ(valueOf(id), 9);
}

TEST_F(ObjectAccessTest, TypedHandlesConvertByClass)
{
    ObjectId id = INVALID_OBJECT;
    {
        EditTransaction transaction(dbId);
        Archive::addObject(widgets, id, ObjectPtr<Gadget>::create(), dbId);
        transaction.commit();
    }
    auto untyped = Archive::findObject(widgets, id, dbId);
    EXPECT_FALSE(untyped.isNull());
    ConstObjectPtr<Widget> asWidget(untyped);
    EXPECT_TRUE(asWidget.isNull());
    EXPECT_EQ(asWidget.sequence(), untyped.sequence());
    ConstObjectPtr<Gadget> asGadget(untyped);
    EXPECT_FALSE(asGadget.isNull());
    EXPECT_EQ(asGadget.id(), id);
    ConstObjectPtr<Widget> marker(ObjectSlot{Archive::PointerBase::removedMarker(), 7, 8});
    EXPECT_TRUE(marker.isRemovedMarker());
    EXPECT_TRUE(marker.isNull());
}

class DerivedWidget : public Widget
{
public:
    DerivedWidget() : Widget(7) {}
    Archive::ObjectBase* clone() const override { return new DerivedWidget(*this); }
};

TEST_F(ObjectAccessTest, CommittedWalkVisitsTheCommittedObjectsOfTheSetOnly)
{
    const ObjectId a = addWidget(1, 1);
    const ObjectId b = addWidget(2, 4);
    const ObjectId removed = addWidget(3, 6);
    removeWidget(removed);
    ObjectId gadget = 8;
    {
        EditTransaction transaction(dbId);
        Archive::addObject(widgets, gadget, ObjectPtr<Gadget>::create(), dbId);
        transaction.commit();
    }
    ObjectId derived = 9;
    {
        EditTransaction transaction(dbId);
        Archive::addObject(widgets, derived, ObjectPtr<DerivedWidget>::create(), dbId);
        transaction.commit();
    }
    bitvector ids(2000);
    for (ObjectId id : {ObjectId(0), a, b, removed, gadget, derived, ObjectId(1500)})
        ids.set(id);

    EditTransaction transaction(dbId);
    Archive::editObject<Widget>(a, dbId)->value = 10;
    ObjectId pending = 5;
    Archive::addObject(widgets, pending, ObjectPtr<Widget>::create(5), dbId);
    ids.set(pending);

    std::vector<ObjectId> untyped;
    Archive::forEachCommittedObject(
        widgets, ids, [&](const Archive::ObjectBase& object) { untyped.push_back(object.id); },
        dbId);
    EXPECT_EQ(untyped, (std::vector<ObjectId>{a, b, gadget, derived}));

    std::vector<std::pair<ObjectId, int>> typed;
    Archive::forEachCommittedObject<Widget>(
        ids, [&](const Widget& widget) { typed.emplace_back(widget.id, widget.value); }, dbId);
    // A subclass of the class is one of it; another class is not.
    EXPECT_EQ(typed, (std::vector<std::pair<ObjectId, int>>{{a, 1}, {b, 2}, {derived, 7}}));

    int visits = 0;
    Archive::forEachCommittedObject(
        widgets, bitvector(), [&](const Archive::ObjectBase&) { ++visits; }, dbId);
    EXPECT_EQ(visits, 0);
    expectRaised(
        [&] {
            Archive::forEachCommittedObject(
                40, ids, [](const Archive::ObjectBase&) {}, dbId);
        },
        8, INVALID_OBJECT, 40);
    transaction.abort();
}

TEST_F(ObjectAccessTest, EditFunctionsOutsideATransactionRaise14)
{
    const auto id = addWidget(1);
    auto committed = Archive::findObject(widgets, id, dbId);
    ObjectId fresh = INVALID_OBJECT;
    expectRaised([&] { Archive::editObject(widgets, id, dbId); }, 14, id, widgets);
    expectRaised([&] { Archive::addObject(widgets, fresh, ObjectPtr<Widget>::create(), dbId); }, 14,
                 INVALID_OBJECT, widgets);
    expectRaised([&] { Archive::removeObject(widgets, committed, dbId); }, 14, id, widgets);
    expectRaised([&] { Archive::touchArray(widgets, dbId); }, 14, INVALID_OBJECT, widgets);
    expectRaised([&] { Archive::restoreObject(widgets, committed, 0, dbId); }, 14, id, widgets);
    expectRaised([&] { Archive::replaceObject(widgets, id, 0, ObjectPtr<Widget>::create(), dbId); },
                 14, id, widgets);
}

struct OrderCase
{
    const char* what;
    std::function<void()> call;
    int code;
    std::uint32_t objectId;
    std::uint32_t arrayId;
};

void expectCases(const std::vector<OrderCase>& cases)
{
    for (const OrderCase& c : cases) {
        const Raised r = raised(c.call);
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_EQ(r.objectId, c.objectId) << c.what;
        EXPECT_EQ(r.arrayId, c.arrayId) << c.what;
    }
}

// Calls on a missing array (40) with handles that carry id 3: each call fails its first check.
// Code 8 concerns the array and names no object.
std::vector<OrderCase> missingArrayCalls(int dbId, int code, std::uint32_t nullHandleArray)
{
    const std::uint32_t one = code == 8 ? INVALID_OBJECT : 1;
    const std::uint32_t three = code == 8 ? INVALID_OBJECT : 3;
    auto carried = ObjectPtr<Widget>::create();
    carried->id = 3;
    const ConstObjectPtr<Archive::ObjectBase> none;
    return {
        {"edit", [=] { Archive::editObject(40, 1, dbId); }, code, one, 40},
        {"add",
         [=] {
             ObjectId fresh = INVALID_OBJECT;
             Archive::addObject(40, fresh, ObjectPtr<Widget>::create(), dbId);
         },
         code, INVALID_OBJECT, 40},
        {"remove", [=] { Archive::removeObject(40, carried, dbId); }, code, three, 40},
        {"touch", [=] { Archive::touchArray(40, dbId); }, code, INVALID_OBJECT, 40},
        {"restore", [=] { Archive::restoreObject(40, carried, 0, dbId); }, code, three, 40},
        {"replace", [=] { Archive::replaceObject(40, 3, 0, carried, dbId); }, code, three, 40},
        {"remove null", [=] { Archive::removeObject(nullHandleArray, none, dbId); },
         code == 15 ? 15 : 19, INVALID_OBJECT, nullHandleArray},
        {"restore null", [=] { Archive::restoreObject(nullHandleArray, none, 0, dbId); },
         code == 15 ? 15 : 23, INVALID_OBJECT, nullHandleArray},
    };
}

TEST_F(ObjectAccessTest, ErrorTextNamesObjectArrayAndDatabase)
{
    const Raised r = raised([&] {
        try {
            Archive::editObject(widgets, 5, dbId);
        } catch (const Archive::archive_exception& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Archive error 14 (ObjId 5, ArrayId 2, dbId " + std::to_string(dbId) + ")");
            EXPECT_EQ(e.dbId, std::uint32_t(dbId));
            throw;
        }
    });
    EXPECT_EQ(r.code, 14);
}

TEST_F(ObjectAccessTest, NoTransactionComesBeforeAMissingArray)
{
    expectCases(missingArrayCalls(dbId, 14, widgets));
}

TEST_F(ObjectAccessTest, MissingArrayComesAfterTheTransactionCheck)
{
    EditTransaction transaction(dbId);
    expectCases(missingArrayCalls(dbId, 8, widgets));
}

TEST_F(ObjectAccessTest, DeliveringThreadComesBeforeEveryOtherCheck)
{
    addWidget(1);
    Archive::ArrayTransponder transponder(widgets, dbId);
    bool ran = false;
    transponder.callback = [&](const Archive::ArrayChangeSignal&) {
        ran = true;
        expectCases(missingArrayCalls(dbId, 15, widgets));
    };
    setValue(0, 2);
    EXPECT_TRUE(ran);
}

TEST_F(ObjectAccessTest, ReplaceChecksPendingThenObjectThenSequence)
{
    const auto removed = addWidget(1);
    removeWidget(removed);
    EditTransaction transaction(dbId);
    ObjectId pending = 77;
    Archive::addObject(widgets, pending, ObjectPtr<Widget>::create(), dbId);
    expectCases({
        {"pending add, no committed object",
         [&] { Archive::replaceObject(widgets, 77, 5, ObjectPtr<Widget>::create(), dbId); }, 25, 77,
         widgets},
        {"removed slot, stale sequence",
         [&] { Archive::replaceObject(widgets, removed, 1, ObjectPtr<Widget>::create(), dbId); },
         26, removed, widgets},
    });
}

TEST_F(ObjectAccessTest, RemoveOfAStaleVersionOfAPendingEditRaises20)
{
    const auto id = addWidget(1);
    auto stale = Archive::findObject(widgets, id, dbId);
    setValue(id, 2);
    EditTransaction transaction(dbId);
    Archive::editObject(widgets, id, dbId);
    expectRaised([&] { Archive::removeObject(widgets, stale, dbId); }, 20, id, widgets);
    EXPECT_NO_THROW(Archive::removeObject(widgets, Archive::findObject(widgets, id, dbId), dbId));
    transaction.commit();
    EXPECT_TRUE(Archive::findObject(widgets, id, dbId).isNull());
}

TEST_F(ObjectAccessTest, RestoreRefusalsComeInOrder)
{
    const auto kept = addWidget(1);
    const auto gone = addWidget(2);
    auto keptHandle = Archive::findObject(widgets, kept, dbId);
    auto goneHandle = Archive::findObject(widgets, gone, dbId);
    removeWidget(gone);
    EditTransaction transaction(dbId);
    Archive::editObject(widgets, kept, dbId);
    expectRaised([&] { Archive::restoreObject(widgets, keptHandle, 0, dbId); }, 21, kept, widgets);
    transaction.abort();
    EditTransaction second(dbId);
    expectRaised([&] { Archive::restoreObject(widgets, keptHandle, 0, dbId); }, 22, kept, widgets);
    (void)goneHandle;
    // An id the allocator cannot hand out (above the array's capacity).
    auto outOfRange = ObjectPtr<Widget>::create();
    outOfRange->id = 20;
    expectRaised([&] { Archive::restoreObject(small, outOfRange, 0, dbId); }, 24, 20, small);
}

TEST_F(ObjectAccessTest, ReplaceRefusalsComeInOrderAndRecordNothing)
{
    const auto id = addWidget(1);
    const std::uint32_t sequence = Archive::findObject(widgets, id, dbId).sequence();
    EditTransaction transaction(dbId);
    expectRaised([&] { Archive::replaceObject(widgets, 77, 0, ObjectPtr<Widget>::create(), dbId); },
                 26, 77, widgets);
    expectRaised(
        [&] {
            Archive::replaceObject(widgets, id, sequence - 1, ObjectPtr<Widget>::create(), dbId);
        },
        27, id, widgets);
    EXPECT_EQ(Archive::findCurrentObject<Widget>(id, dbId)->value, 1);
    Archive::replaceObject(widgets, id, sequence, ObjectPtr<Widget>::create(5), dbId);
    expectRaised(
        [&] { Archive::replaceObject(widgets, id, sequence, ObjectPtr<Widget>::create(), dbId); },
        25, id, widgets);
    transaction.commit();
    EXPECT_EQ(valueOf(id), 5);
    EXPECT_EQ(Archive::findObject(widgets, id, dbId).sequence(), sequence + 1);
}

TEST_F(ObjectAccessTest, AddOfATakenIdRaises16AndRecordsNothing)
{
    const auto id = addWidget(1);
    EditTransaction transaction(dbId);
    ObjectId taken = id;
    expectRaised([&] { Archive::addObject(widgets, taken, ObjectPtr<Widget>::create(), dbId); }, 16,
                 id, widgets);
    transaction.commit();
    EXPECT_EQ(Archive::objectCount(widgets, dbId), 1u);
}

TEST_F(ObjectAccessTest, IteratorsWalkCommittedObjectsOrTheThreadsView)
{
    addWidget(10, 0);
    addWidget(14, 4);
    addWidget(16, 6);
    Archive::ObjectIteratorBase base(widgets, dbId);
    std::vector<ObjectId> ids;
    while (base.next())
        ids.push_back(base.current().object->id);
    EXPECT_EQ(ids, (std::vector<ObjectId>{0, 4, 6}));
    EXPECT_FALSE(base.next());

    EditTransaction transaction(dbId);
    Archive::removeObject(widgets, Archive::findObject(widgets, 4, dbId), dbId);
    ObjectId added = 9;
    Archive::addObject(widgets, added, ObjectPtr<Widget>::create(19), dbId);
    Archive::editObject<Widget>(6, dbId)->value = 26;
    std::vector<int> values;
    auto pending = Archive::ObjectIterator<Widget>::withPendingEdits(dbId);
    while (pending.next())
        values.push_back(pending.get()->value);
    EXPECT_EQ(values, (std::vector<int>{10, 26, 19}));
    values.clear();
    Archive::ObjectIterator<Widget> committed(dbId);
    while (committed.next())
        values.push_back(committed.get()->value);
    EXPECT_EQ(values, (std::vector<int>{10, 14, 16}));
}

TEST_F(ObjectAccessTest, IteratingFromBeyondTheArrayRaises12)
{
    addWidget(1, 2);
    Archive::ObjectArray& array = db->requireArray(widgets);
    expectRaised([&] { Archive::ObjectIteratorBase::nextCommitted(array, 3); }, 12, 3, widgets);
    EXPECT_TRUE(Archive::ObjectIteratorBase::nextCommitted(array, 2).object == nullptr);
    EditTransaction transaction(dbId);
    ObjectId added = 8;
    Archive::addObject(widgets, added, ObjectPtr<Widget>::create(), dbId);
    EXPECT_EQ(Archive::ObjectIteratorBase::nextWithPendingEdits(array, 5).object->id, 8u);
    expectRaised([&] { Archive::ObjectIteratorBase::nextWithPendingEdits(array, 9); }, 12, 9,
                 widgets);
}

TEST_F(ObjectAccessTest, EditIteratorMakesEachObjectWritable)
{
    addWidget(1);
    addWidget(2);
    {
        EditTransaction transaction(dbId);
        Archive::EditIterator<Widget> iterator(dbId);
        while (iterator.next())
            iterator.edit()->value *= 10;
        transaction.commit();
    }
    EXPECT_EQ(valueOf(0), 10);
    EXPECT_EQ(valueOf(1), 20);
}

} // namespace

namespace {

// A class that keeps the base's clone: it cannot be copied, so it cannot be edited.
class Uncopyable : public Archive::ObjectBase
{
};

// A class whose clone answers no object.
class NullClone : public Archive::ObjectBase
{
public:
    ObjectBase* clone() const override { return nullptr; }
};

} // namespace

TEST(ObjectBaseTest, BaseHasNoCopyAndTheRegistryCode52)
{
    const Archive::ObjectBase plain;
    EXPECT_EQ(errorCodeOf([&] { std::unique_ptr<Archive::ObjectBase> copy(plain.clone()); }),
              Archive::ErrorCode::InternalError);
    EXPECT_EQ(plain.typeCode(), 52);
    EXPECT_EQ(plain.id, INVALID_OBJECT);
}

TEST_F(ObjectAccessTest, EditingAnObjectWithoutACloneIsAnErrorNeverAnEmptyHandle)
{
    Archive::ObjectId plain = Archive::INVALID_OBJECT;
    Archive::ObjectId nullClone = Archive::INVALID_OBJECT;
    {
        EditTransaction transaction(dbId);
        Archive::addObject(widgets, plain, ObjectPtr<Uncopyable>::create(), dbId);
        Archive::addObject(widgets, nullClone, ObjectPtr<NullClone>::create(), dbId);
        transaction.commit();
    }
    EditTransaction transaction(dbId);
    EXPECT_EQ(errorCodeOf([&] { Archive::editObject(widgets, plain, dbId); }),
              Archive::ErrorCode::InternalError);
    EXPECT_EQ(errorCodeOf([&] { Archive::editObject(widgets, nullClone, dbId); }),
              Archive::ErrorCode::InternalError);
    transaction.commit();
    EXPECT_TRUE(Archive::findObject(widgets, plain, dbId));
}
