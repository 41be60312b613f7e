// The pending object operations of `Archive::Database`: each checks its preconditions in the
// order of the access functions, then writes the calling thread's pending view and one record
// of its pending edit set. Nothing reaches the committed arrays before the commit.
#include "archive/database.h"

#include "archive/recursive_lock_holder.h"

namespace Archive {

namespace {

ObjectId idOf(const ObjectSlot& slot)
{
    return slot.holdsObject() ? slot.object->id : INVALID_OBJECT;
}

const ObjectSlot* pendingVersion(ObjectArray& array, ObjectId id)
{
    EditArray* view = array.existingPendingView();
    if (!view)
        return nullptr;
    auto found = view->find(id);
    return found == view->end() ? nullptr : &found->second;
}

// Writes one pending change: the version into the thread's view of the array and the record
// under {array, id}. New objects mostly come in ascending id, so both go in with the end as
// hint: constant time then, a plain lookup otherwise.
void recordPending(ObjectArray& array, EditSet& edits, ObjectId id, EditRecord::Kind kind,
                   const ObjectSlot& version, std::uint32_t expected = 0)
{
    EditArray& view = array.pendingView();
    view.insert_or_assign(view.end(), id, version);
    EditRecord record;
    record.kind = kind;
    record.version = version;
    record.expected = expected;
    edits.insert_or_assign(edits.end(), EditKey{array.arrayId, id}, std::move(record));
}

} // namespace

void Database::refuseWhileDelivering(ArrayId arrayId, ObjectId id) const
{
    if (isCallingTransponders())
        throw error(ErrorCode::CallingTransponders, id, arrayId);
}

EditSet& Database::requireEditSet(ArrayId arrayId, ObjectId id) const
{
    EditSet* edits = pendingEdits();
    if (!edits)
        throw error(ErrorCode::TransactionNotStarted, id, arrayId);
    return *edits;
}

ObjectSlot Database::findObject(ArrayId arrayId, ObjectId id) const
{
    RecursiveLockHolder data(dataLock);
    return requireArray(arrayId).committedSlot(id);
}

ObjectSlot Database::findCurrentObject(ArrayId arrayId, ObjectId id) const
{
    RecursiveLockHolder data(dataLock);
    ObjectArray& array = requireArray(arrayId);
    if (isCallingTransponders())
        return array.committedSlot(id);
    return array.currentVersion(id);
}

ObjectSlot Database::editObject(ArrayId arrayId, ObjectId id)
{
    refuseWhileDelivering(arrayId, id);
    EditSet& edits = requireEditSet(arrayId, id);
    RecursiveLockHolder edit(editLock);
    ObjectArray& array = requireArray(arrayId);
    if (const ObjectSlot* pending = pendingVersion(array, id))
        return pending->holdsObject() ? *pending : ObjectSlot();
    ObjectSlot clone = array.cloneObject(id);
    if (!clone.holdsObject())
        return ObjectSlot();
    recordPending(array, edits, id, EditRecord::Edit, clone);
    return clone;
}

void Database::addObject(ArrayId arrayId, ObjectId& id, ObjectSlot object)
{
    refuseWhileDelivering(arrayId, id);
    EditSet& edits = requireEditSet(arrayId, id);
    RecursiveLockHolder edit(editLock);
    ObjectArray& array = requireArray(arrayId);
    // A handle without object cannot be added: refused before an id is taken.
    if (!object.holdsObject())
        throw error(ErrorCode::InternalError, id, arrayId);
    ObjectId chosen = id;
    if (!array.allocateId(chosen))
        throw error(ErrorCode::AllocationFailedOnAdd, id, arrayId);
    id = chosen;
    object.object->id = chosen;
    object.sequence = array.sequenceOf(chosen);
    recordPending(array, edits, chosen, EditRecord::Add, object);
}

void Database::removeObject(ArrayId arrayId, const ObjectSlot& object)
{
    const ObjectId id = idOf(object);
    refuseWhileDelivering(arrayId, id);
    if (id == INVALID_OBJECT)
        throw error(ErrorCode::RemovedInvalidObject, INVALID_OBJECT, arrayId);
    EditSet& edits = requireEditSet(arrayId, id);
    RecursiveLockHolder edit(editLock);
    ObjectArray& array = requireArray(arrayId);
    const ObjectSlot* pending = pendingVersion(array, id);
    if (pending && pending->isRemovedMarker())
        return;
    // A stale handle (another version than the one pending here) is refused; the pending
    // object itself always matches.
    if (pending && pending->holdsObject() && pending->object != object.object &&
        pending->sequence != object.sequence)
        throw error(ErrorCode::SequenceMismatchOnRemove, id, arrayId);
    const EditKey key{arrayId, id};
    auto found = edits.find(key);
    if (found == edits.end()) {
        EditRecord record;
        record.kind = EditRecord::Remove;
        record.expected = object.sequence;
        edits[key] = record;
    } else if (found->second.kind == EditRecord::Edit) {
        found->second.kind = EditRecord::Remove;
        found->second.expected = object.sequence;
    } else if (found->second.kind == EditRecord::Add ||
               found->second.kind == EditRecord::AddRemoved ||
               found->second.kind == EditRecord::Restore) {
        // Nothing of it reaches the array; the claimed id is given back at commit.
        found->second.kind = EditRecord::AddRemoved;
        found->second.version = ObjectSlot();
    }
    array.pendingView()[id] = ObjectSlot{PointerBase::removedMarker(), object.sequence, 0};
}

void Database::touchArray(ArrayId arrayId)
{
    refuseWhileDelivering(arrayId, INVALID_OBJECT);
    EditSet& edits = requireEditSet(arrayId, INVALID_OBJECT);
    RecursiveLockHolder edit(editLock);
    ObjectArray& array = requireArray(arrayId);
    const EditKey key{arrayId, INVALID_OBJECT};
    if (edits.count(key))
        return;
    EditRecord record;
    record.kind = EditRecord::ArrayCheck;
    record.expected = array.checksum();
    edits[key] = record;
}

void Database::restoreObject(ArrayId arrayId, ObjectSlot object, std::uint32_t expected)
{
    const ObjectId id = idOf(object);
    refuseWhileDelivering(arrayId, id);
    if (id == INVALID_OBJECT)
        throw error(ErrorCode::RestoredInvalidObject, INVALID_OBJECT, arrayId);
    EditSet& edits = requireEditSet(arrayId, id);
    RecursiveLockHolder edit(editLock);
    ObjectArray& array = requireArray(arrayId);
    if (pendingVersion(array, id))
        throw error(ErrorCode::RestoredHasPendingEdits, id, arrayId);
    if (array.holdsObject(id))
        throw error(ErrorCode::RestoredObjectExists, id, arrayId);
    ObjectId claimed = id;
    if (!array.allocateId(claimed))
        throw error(ErrorCode::AllocationFailedOnRestore, id, arrayId);
    recordPending(array, edits, id, EditRecord::Restore, object, expected);
}

void Database::replaceObject(ArrayId arrayId, ObjectId id, std::uint32_t sequence,
                             ObjectSlot object)
{
    refuseWhileDelivering(arrayId, id);
    EditSet& edits = requireEditSet(arrayId, id);
    RecursiveLockHolder edit(editLock);
    ObjectArray& array = requireArray(arrayId);
    if (pendingVersion(array, id))
        throw error(ErrorCode::ReplacedHasPendingEdits, id, arrayId);
    // Both a committed slot without object and a new version without object are refused.
    if (!array.holdsObject(id) || !object.holdsObject())
        throw error(ErrorCode::ReplacedInvalidObject, id, arrayId);
    if (array.sequenceOf(id) != sequence)
        throw error(ErrorCode::SequenceMismatchOnReplace, id, arrayId);
    object.object->id = id;
    object.sequence = sequence;
    recordPending(array, edits, id, EditRecord::Edit, object);
}

} // namespace Archive
