// One typed array of a database: the object slots indexed by object id, the id allocator, the
// calling thread's view of its pending edits, the transponders, the changes collected by the
// running commit and the cached checksum.
//
// Locking: the array has no lock of its own. Its database's `dataLock` guards the slots for
// readers; writers (the commit and the loaders of the file layer) hold `editLock`, `fileLock`
// and `dataLock`. `slotCount()` and `objectCount()` may be read without a lock.
//
// The members that the database file layer needs (flags, name, allocator, modified marks,
// `storeSlot`, `growSlots`, `markModified`) are public for that layer; everything else goes
// through the access functions and the commit.
#pragma once

#include "archive/edit_record.h"
#include "archive/id_allocator.h"
#include "archive/object_slot.h"
#include "archive/transponder_list.h"

#include <QString>
#include <QThreadStorage>

#include <boost/dynamic_bitset.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Archive {

class ChangeObserver;
class Database;
class archive_exception;

class ObjectArray
{
public:
    // The segment size of an array that is kept in memory only (never loaded nor saved).
    static constexpr std::uint32_t memoryOnlySegment = 0x3FFFFFFFu;
    static constexpr std::uint32_t binaryFlag = 0x80000000u;
    static constexpr std::uint32_t textFlag = 0x40000000u;

    // {previous slot, new slot} of one object changed by the running commit.
    using Change = std::pair<ObjectSlot, ObjectSlot>;
    using ChangeMap = std::map<ObjectId, Change>;

    ObjectArray(ArrayId arrayId, std::uint32_t capacity);
    ObjectArray(const ObjectArray&) = delete;
    ObjectArray& operator=(const ObjectArray&) = delete;
    ~ObjectArray();

    std::uint32_t segmentSize() const { return flags & memoryOnlySegment; }
    bool isBinary() const { return (flags & binaryFlag) != 0; }
    // Whether the array is written with its database.
    bool isSaved() const { return segmentSize() != memoryOnlySegment; }

    std::uint32_t slotCount() const { return m_slotCount.load(std::memory_order_acquire); }
    std::uint32_t objectCount() const { return m_objectCount.load(std::memory_order_acquire); }
    // One past the highest id the allocator may hand out.
    std::uint32_t idLimit() const { return allocator.maxId + 1u; }

    // Committed state.
    ObjectSlot committedSlot(ObjectId id) const;
    // The committed object itself, or null (no object, a removed marker, beyond the slots):
    // valid only while the caller holds the data lock.
    const ObjectBase* committedObject(ObjectId id) const;
    std::uint32_t sequenceOf(ObjectId id) const;
    bool holdsObject(ObjectId id) const;
    // A clone of the slot's object with its sequence, time and id; empty without object.
    ObjectSlot cloneObject(ObjectId id) const;

    // Ids.
    bool allocateId(ObjectId& id);
    // Frees an id; code 10 when its slot holds an object.
    void releaseId(ObjectId id);
    void markModified(ObjectId id);
    void clear();
    // CRC over the object count and every slot's id, sequence and time; cached until stale.
    std::uint32_t checksum();

    // Slot storage for loaders: grows the slots to `count`.
    void growSlots(std::uint32_t count);
    // Puts a slot in place (growing the slots), keeping the object count right. Marks the
    // checksum stale; tells no observer and collects no change.
    void storeSlot(ObjectId id, ObjectSlot slot);

    // The apply operations of the commit; each test is run before its apply. `forced` turns
    // the sequence checks off (remote edits).
    bool testReplace(ObjectId id, const ObjectSlot& version, bool forced) const;
    ObjectSlot applyReplace(ObjectId id, ObjectSlot version, std::uint32_t time, bool forced);
    bool testAdd(ObjectId id, const ObjectSlot& version, bool forced) const;
    ObjectSlot applyAdd(ObjectId id, ObjectSlot version, std::uint32_t time, bool forced);
    bool testRemove(ObjectId id, std::uint32_t sequence, bool forced);
    ObjectSlot applyRemove(ObjectId id, std::uint32_t sequence, std::uint32_t time, bool forced);
    bool testRestore(ObjectId id, std::uint32_t expected) const;
    ObjectSlot applyRestore(ObjectId id, ObjectSlot version, std::uint32_t time);

    // The calling thread's pending view; created on first use.
    EditArray& pendingView();
    // The view when it exists, else null. It exists from the first pending write on this array
    // in the thread's transaction until the commit or abort.
    EditArray* existingPendingView();
    void clearPendingView();

    // Iteration helpers. The next committed object after `after` (INVALID_OBJECT: from the
    // start); code 12 when `after` is at or beyond the slots. Empty at the end.
    ObjectSlot nextCommitted(ObjectId after) const;
    // The same over the calling thread's view: pending versions replace committed ones,
    // pending removals are skipped, pending new ids are visited in id order.
    ObjectSlot nextWithPendingEdits(ObjectId after);
    // The calling thread's pending version if it has one (empty for a removal), else the
    // committed slot.
    ObjectSlot currentVersion(ObjectId id);

    // The calling thread's writable version of an object of this array (as the access function
    // `editObject` with this array's ids).
    ObjectSlot editObject(ObjectId id);

    // Moves out the changes collected by the running commit.
    ChangeMap takeChanges();
    void discardChanges() { changes.clear(); }

    const ArrayId arrayId;
    std::uint32_t flags = binaryFlag;
    QString name;
    IdAllocator allocator;
    boost::dynamic_bitset<std::uint64_t> modifiedIds;
    Database* database = nullptr;
    TransponderList objectTransponders;
    TransponderList arrayTransponders;
    ChangeMap changes;

private:
    void noteChange(ObjectId id, const ObjectSlot& previous, const ObjectSlot& now);
    // The tail of an add or restore: the version with its time goes into the empty slot, and
    // the observer and the collected changes hear of it. Answers the (empty) previous slot.
    ObjectSlot storeNew(ObjectId id, ObjectSlot version, std::uint32_t time);
    // The observer of the database, when it has one.
    ChangeObserver* observer() const;
    archive_exception error(int code, ObjectId id) const;
    void adjustObjectCount(bool before, bool after);
    const ObjectSlot* slotIfAny(ObjectId id) const;

    std::vector<ObjectSlot> m_slots;
    std::atomic<std::uint32_t> m_slotCount{0};
    std::atomic<std::uint32_t> m_objectCount{0};
    QThreadStorage<EditArray*> m_pendingView;
    bool m_checksumStale = true;
    std::uint32_t m_checksum = 0;
};

} // namespace Archive
