#include "archive/object_array.h"

#include "archive/archive_exception.h"
#include "archive/database.h"
#include "zelkor_core/crc32.h"

#include <algorithm>

namespace Archive {

namespace {

void appendBigEndian(std::vector<unsigned char>& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<unsigned char>(value >> 24));
    bytes.push_back(static_cast<unsigned char>(value >> 16));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
    bytes.push_back(static_cast<unsigned char>(value));
}

bool isNextEditCount(std::uint32_t newer, std::uint32_t older)
{
    return (newer & 0x00FFFFFFu) == (ObjectSlot::editSuccessor(older) & 0x00FFFFFFu);
}

bool isNextGeneration(std::uint32_t newer, std::uint32_t older)
{
    return ObjectSlot::generation(newer) == ObjectSlot::generation(older) + 1u;
}

} // namespace

ObjectArray::ObjectArray(ArrayId arrayId, std::uint32_t capacity) : arrayId(arrayId)
{
    allocator.setCapacity(capacity);
}

ObjectArray::~ObjectArray() = default;

const ObjectSlot* ObjectArray::slotIfAny(ObjectId id) const
{
    return id < m_slots.size() ? &m_slots[id] : nullptr;
}

ObjectSlot ObjectArray::committedSlot(ObjectId id) const
{
    const ObjectSlot* slot = slotIfAny(id);
    return slot ? *slot : ObjectSlot();
}

const ObjectBase* ObjectArray::committedObject(ObjectId id) const
{
    const ObjectSlot* slot = slotIfAny(id);
    return slot && slot->holdsObject() ? slot->object.get() : nullptr;
}

std::uint32_t ObjectArray::sequenceOf(ObjectId id) const
{
    const ObjectSlot* slot = slotIfAny(id);
    return slot ? slot->sequence : 0u;
}

bool ObjectArray::holdsObject(ObjectId id) const
{
    const ObjectSlot* slot = slotIfAny(id);
    return slot && slot->holdsObject();
}

ObjectSlot ObjectArray::cloneObject(ObjectId id) const
{
    const ObjectSlot* slot = slotIfAny(id);
    if (!slot || !slot->holdsObject())
        return ObjectSlot();
    std::shared_ptr<ObjectBase> copy(slot->object->clone());
    if (!copy)
        throw archive_exception(ErrorCode::InternalError, id, arrayId);
    copy->id = id;
    return ObjectSlot{std::move(copy), slot->sequence, slot->modifiedTime};
}

bool ObjectArray::allocateId(ObjectId& id)
{
    bool done = false;
    if (id == INVALID_OBJECT)
        done = allocator.allocate(id);
    else if (!holdsObject(id))
        done = allocator.reserve(id);
    ChangeObserver* watcher = done ? observer() : nullptr;
    if (watcher)
        watcher->idAllocated(arrayId, id);
    return done;
}

void ObjectArray::releaseId(ObjectId id)
{
    if (holdsObject(id))
        throw error(ErrorCode::RecoverIdFailed, id);
    allocator.release(id);
    if (ChangeObserver* watcher = observer())
        watcher->idReleased(arrayId, id);
}

void ObjectArray::markModified(ObjectId id)
{
    if (isSaved()) {
        if (id >= modifiedIds.size())
            modifiedIds.resize(static_cast<std::size_t>(id) + 1u);
        modifiedIds.set(id);
    }
    m_checksumStale = true;
}

void ObjectArray::clear()
{
    m_slots.clear();
    m_slotCount.store(0, std::memory_order_release);
    m_objectCount.store(0, std::memory_order_release);
    allocator.reset();
    modifiedIds.clear();
    m_checksumStale = true;
}

std::uint32_t ObjectArray::checksum()
{
    if (!m_checksumStale)
        return m_checksum;
    std::vector<unsigned char> bytes;
    bytes.reserve(4u + m_slots.size() * 12u);
    appendBigEndian(bytes, objectCount());
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        appendBigEndian(bytes, static_cast<std::uint32_t>(i));
        appendBigEndian(bytes, m_slots[i].sequence);
        appendBigEndian(bytes, m_slots[i].modifiedTime);
    }
    m_checksum = crc32Update(bytes.data(), static_cast<int32_t>(bytes.size()), 0u);
    m_checksumStale = false;
    return m_checksum;
}

void ObjectArray::growSlots(std::uint32_t count)
{
    if (count <= m_slots.size())
        return;
    m_slots.resize(count);
    m_slotCount.store(count, std::memory_order_release);
    m_checksumStale = true;
}

void ObjectArray::adjustObjectCount(bool before, bool after)
{
    if (before != after)
        m_objectCount.fetch_add(after ? 1u : std::uint32_t(-1), std::memory_order_acq_rel);
}

void ObjectArray::storeSlot(ObjectId id, ObjectSlot slot)
{
    growSlots(id + 1u);
    if (slot.holdsObject())
        slot.object->id = id;
    const bool before = m_slots[id].holdsObject();
    const bool after = slot.holdsObject();
    m_slots[id] = std::move(slot);
    adjustObjectCount(before, after);
    m_checksumStale = true;
}

void ObjectArray::noteChange(ObjectId id, const ObjectSlot& previous, const ObjectSlot& now)
{
    // The commit applies in ascending id: the hint makes each insert constant time. An id
    // already present keeps its first entry.
    changes.emplace_hint(changes.end(), id, Change(previous, now));
    markModified(id);
}

bool ObjectArray::testReplace(ObjectId id, const ObjectSlot& version, bool forced) const
{
    const ObjectSlot* slot = slotIfAny(id);
    if (!slot || !slot->holdsObject())
        return false;
    return forced || version.sequence == ObjectSlot::editSuccessor(slot->sequence);
}

ObjectSlot ObjectArray::applyReplace(ObjectId id, ObjectSlot version, std::uint32_t time,
                                     bool forced)
{
    if (!testReplace(id, version, forced) || !version.holdsObject())
        throw error(ErrorCode::SwapError, id);
    ObjectSlot previous = m_slots[id];
    version.modifiedTime = time;
    storeSlot(id, version);
    if (ChangeObserver* watcher = observer())
        watcher->objectReplaced(arrayId, version);
    noteChange(id, previous, version);
    return previous;
}

bool ObjectArray::testAdd(ObjectId id, const ObjectSlot& version, bool forced) const
{
    const ObjectSlot* slot = slotIfAny(id);
    if (!slot)
        return forced || version.sequence == 0x01000001u;
    if (slot->holdsObject())
        return false;
    return (forced || isNextEditCount(version.sequence, slot->sequence)) &&
           isNextGeneration(version.sequence, slot->sequence);
}

ObjectSlot ObjectArray::applyAdd(ObjectId id, ObjectSlot version, std::uint32_t time, bool forced)
{
    growSlots(id + 1u);
    if (m_slots[id].holdsObject())
        throw error(ErrorCode::AddedObjectExists, id);
    if (!forced && !isNextEditCount(version.sequence, m_slots[id].sequence))
        throw error(ErrorCode::SequenceMismatchOnAdd, id);
    if (!version.holdsObject())
        throw error(ErrorCode::InternalError, id);
    return storeNew(id, std::move(version), time);
}

bool ObjectArray::testRemove(ObjectId id, std::uint32_t sequence, bool forced)
{
    if (!forced) {
        const ObjectSlot* slot = slotIfAny(id);
        return slot && slot->holdsObject() && slot->sequence == sequence;
    }
    if (holdsObject(id))
        return true;
    // A forced removal of an empty slot: make the allocator and the slots know the id.
    if (!allocator.reserve(id))
        return false;
    allocator.release(id);
    growSlots(id + 1u);
    return true;
}

ObjectSlot ObjectArray::applyRemove(ObjectId id, std::uint32_t sequence, std::uint32_t time,
                                    bool forced)
{
    const ObjectSlot* slot = slotIfAny(id);
    const bool held = slot && slot->holdsObject();
    if (!(held || forced) || !(forced || (slot && slot->sequence == sequence)))
        throw error(ErrorCode::SequenceMismatchOnRemove, id);
    growSlots(id + 1u);
    ObjectSlot previous = m_slots[id];
    const std::uint32_t newSequence = ObjectSlot::editSuccessor(sequence);
    storeSlot(id, ObjectSlot{nullptr, newSequence, time});
    // A slot that reached the last generation can never take another object: its id is
    // retired instead of being handed out again.
    const bool retired = ObjectSlot::generation(newSequence) == 0xFFu;
    const bool listed = allocator.isFree(id);
    if (!retired && !(forced && listed))
        allocator.release(id);
    if (held) {
        if (ChangeObserver* watcher = observer())
            watcher->objectRemoved(arrayId, id, previous.sequence);
        noteChange(id, previous, ObjectSlot());
    } else {
        markModified(id);
    }
    return previous;
}

bool ObjectArray::testRestore(ObjectId id, std::uint32_t expected) const
{
    if (holdsObject(id))
        return false;
    if (expected == INVALID_OBJECT)
        return true;
    return sequenceOf(id) == ObjectSlot::editSuccessor(expected);
}

ObjectSlot ObjectArray::applyRestore(ObjectId id, ObjectSlot version, std::uint32_t time)
{
    if (holdsObject(id))
        throw error(ErrorCode::RestoredObjectExists, id);
    if (!version.holdsObject())
        throw error(ErrorCode::RestoredInvalidObject, id);
    version.sequence = ObjectSlot::editSuccessor(ObjectSlot::editSuccessor(version.sequence));
    return storeNew(id, std::move(version), time);
}

ObjectSlot ObjectArray::storeNew(ObjectId id, ObjectSlot version, std::uint32_t time)
{
    version.modifiedTime = time;
    storeSlot(id, version);
    if (ChangeObserver* watcher = observer())
        watcher->objectAdded(arrayId, version);
    noteChange(id, ObjectSlot(), version);
    return ObjectSlot();
}

EditArray& ObjectArray::pendingView()
{
    EditArray* view = existingPendingView();
    if (!view) {
        view = new EditArray();
        m_pendingView.setLocalData(view);
    }
    return *view;
}

EditArray* ObjectArray::existingPendingView()
{
    // The const form looks the thread's entry up once and makes none.
    return std::as_const(m_pendingView).localData();
}

void ObjectArray::clearPendingView()
{
    if (m_pendingView.hasLocalData())
        m_pendingView.setLocalData(nullptr);
}

ObjectSlot ObjectArray::nextCommitted(ObjectId after) const
{
    std::size_t start = 0;
    if (after != INVALID_OBJECT) {
        if (after >= m_slots.size())
            throw error(ErrorCode::FindError, after);
        start = static_cast<std::size_t>(after) + 1u;
    }
    for (std::size_t i = start; i < m_slots.size(); ++i) {
        if (m_slots[i].holdsObject())
            return m_slots[i];
    }
    return ObjectSlot();
}

ObjectSlot ObjectArray::nextWithPendingEdits(ObjectId after)
{
    EditArray* view = existingPendingView();
    std::size_t from = 0;
    if (after != INVALID_OBJECT) {
        const bool pendingBeyond = view && view->lower_bound(after) != view->end();
        if (after >= m_slots.size() && !pendingBeyond)
            throw error(ErrorCode::FindError, after);
        from = static_cast<std::size_t>(after) + 1u;
    }
    auto pending =
        view ? view->lower_bound(static_cast<ObjectId>(std::min<std::size_t>(from, INVALID_OBJECT)))
             : EditArray::iterator();
    const auto pendingEnd = view ? view->end() : EditArray::iterator();
    while (true) {
        std::size_t committed = from;
        while (committed < m_slots.size() && !m_slots[committed].holdsObject())
            ++committed;
        const bool havePending = view && pending != pendingEnd;
        if (!havePending && committed >= m_slots.size())
            return ObjectSlot();
        const bool haveCommitted = committed < m_slots.size();
        if (havePending && (!haveCommitted || pending->first <= committed)) {
            if (pending->second.holdsObject())
                return pending->second;
            if (pending->second.isRemovedMarker())
                from = static_cast<std::size_t>(pending->first) + 1u;
            ++pending;
            continue;
        }
        return m_slots[committed];
    }
}

ObjectSlot ObjectArray::currentVersion(ObjectId id)
{
    if (EditArray* view = existingPendingView()) {
        auto found = view->find(id);
        if (found != view->end() && found->second.object)
            return found->second.holdsObject() ? found->second : ObjectSlot();
    }
    return committedSlot(id);
}

ChangeObserver* ObjectArray::observer() const
{
    return database ? database->changeObserver() : nullptr;
}

archive_exception ObjectArray::error(int code, ObjectId id) const
{
    return archive_exception(code, id, arrayId,
                             database ? static_cast<std::uint32_t>(database->id())
                                      : archive_exception::none);
}

ObjectSlot ObjectArray::editObject(ObjectId id)
{
    if (!database)
        throw archive_exception(ErrorCode::DatabaseNotPresent, id, arrayId);
    return database->editObject(arrayId, id);
}

ObjectArray::ChangeMap ObjectArray::takeChanges()
{
    ChangeMap taken;
    taken.swap(changes);
    return taken;
}

} // namespace Archive
