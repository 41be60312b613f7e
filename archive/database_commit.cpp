// Edit transactions of `Archive::Database`: begin, commit with its checks and applies, abort,
// change delivery and the entries for changes made elsewhere.
#include "archive/database.h"

#include "archive/array_change_signal.h"
#include "archive/object_change_signal.h"
#include "archive/recursive_lock_holder.h"
#include "zelkor_core/clocks.h"
#include "zelkor_core/debug_print.h"

#include <ctime>

namespace Archive {

namespace {

// Deliveries slower than this many microseconds are reported.
constexpr long long slowDeliveryMicroseconds = 5000;

std::uint32_t wallClockSeconds()
{
    return static_cast<std::uint32_t>(std::time(nullptr));
}

// Restores a detached change observer when the scope ends.
class ObserverDetacher
{
public:
    explicit ObserverDetacher(ChangeObserver*& observer) : m_slot(observer), m_saved(observer)
    {
        m_slot = nullptr;
    }
    ~ObserverDetacher() { m_slot = m_saved; }
    ObserverDetacher(const ObserverDetacher&) = delete;
    ObserverDetacher& operator=(const ObserverDetacher&) = delete;

private:
    ChangeObserver*& m_slot;
    ChangeObserver* m_saved;
};

} // namespace

bool Database::isCallingTransponders() const
{
    return RecursiveLockHolder::isOwnedByCaller(transponderLock);
}

bool Database::isEditing() const
{
    if (isCallingTransponders())
        return false;
    return pendingEdits() != nullptr;
}

EditSet* Database::pendingEdits() const
{
    // The const form looks the thread's entry up once and makes none.
    return std::as_const(m_pendingEdits).localData();
}

void Database::beginEdit()
{
    if (isCallingTransponders())
        throw error(ErrorCode::CallingTransponders);
    if (pendingEdits())
        throw error(ErrorCode::TransactionAlreadyStarted);
    RecursiveLockHolder edit(editLock);
    m_pendingEdits.setLocalData(new EditSet());
}

// Only arrays named by a record can hold a pending view (each view is written with a record),
// so the set's arrays are visited, once each, and an empty set visits none.
void Database::clearPendingViews(const EditSet& edits)
{
    ArrayId previous = INVALID_OBJECT;
    for (const auto& entry : edits) {
        const ArrayId arrayId = entry.first.arrayId;
        if (arrayId == previous)
            continue;
        previous = arrayId;
        requireArray(arrayId).clearPendingView();
    }
}

void Database::discardCollectedChanges()
{
    for (ArrayId arrayId : arrayOrder)
        arrays[arrayId]->discardChanges();
}

Database::CollectedChanges Database::takeCollectedChanges()
{
    CollectedChanges collected;
    collected.reserve(arrayOrder.size());
    for (ArrayId arrayId : arrayOrder)
        collected.emplace_back(arrays[arrayId].get(), arrays[arrayId]->takeChanges());
    return collected;
}

void Database::commitContext()
{
    RecursiveLockHolder edit(editLock);
    RecursiveLockHolder file(fileLock);
    EditSet* edits = pendingEdits();
    if (!edits)
        return;
    if (edits->empty()) {
        m_pendingEdits.setLocalData(nullptr);
        return;
    }
    RecursiveLockHolder data(dataLock);
    const std::uint32_t now = wallClockSeconds();
    if (m_changeObserver)
        m_changeObserver->commitStarting(now);
    clearPendingViews(*edits);
    bool savedArrayChanged = false;
    try {
        savedArrayChanged = applyEdits(*edits, now, false);
    } catch (...) {
        if (m_changeObserver)
            m_changeObserver->commitFailed();
        m_pendingEdits.setLocalData(nullptr);
        discardCollectedChanges();
        throw;
    }
    m_pendingEdits.setLocalData(nullptr);
    if (m_changeObserver)
        m_changeObserver->commitSucceeded();
    if (savedArrayChanged) {
        setModified(true);
        emit requestAutoSaveTimer();
    }
    data.release();
    CollectedChanges collected = takeCollectedChanges();
    RecursiveLockHolder transponder(transponderLock);
    file.release();
    edit.release();
    deliver(collected, "WARNING - Database::commitContext() transponders took %lldus\n");
}

void Database::deliver(CollectedChanges& collected, const char* warningFormat)
{
    const long long started = microsecondsCounter();
    for (auto& entry : collected)
        deliverArray(*entry.first, entry.second);
    if (callbacks.committed)
        callbacks.committed(m_dbId);
    const long long took = microsecondsCounter() - started;
    if (took > slowDeliveryMicroseconds)
        _gDebugPrint(warningFormat, took);
}

// A list without members would be notified in vain: the object signals are only made when the
// array has object transponders, and the shared change set only when it has array transponders
// (asked after the object signals, whose receivers may have made one).
void Database::deliverArray(ObjectArray& array, ObjectArray::ChangeMap& changes)
{
    if (changes.empty())
        return;
    if (!array.objectTransponders.isEmpty()) {
        for (const auto& change : changes) {
            ObjectChangeSignal signal(m_dbId, array.arrayId, change.first, change.second.second,
                                      change.second.first);
            array.objectTransponders.notify(signal);
        }
    }
    if (array.arrayTransponders.isEmpty()) {
        changes.clear();
        return;
    }
    auto set = std::make_shared<ArrayObjectChanges>();
    for (auto& change : changes)
        set->insert(set->end(), ArrayObjectChange{change.first, std::move(change.second.second),
                                                  std::move(change.second.first)});
    changes.clear();
    array.arrayTransponders.notify(ArrayChangeSignal(m_dbId, array.arrayId, set));
}

void Database::abortEdit()
{
    RecursiveLockHolder edit(editLock);
    EditSet* edits = pendingEdits();
    if (!edits)
        return;
    clearPendingViews(*edits);
    try {
        releaseClaimedIds(*edits, true);
    } catch (const archive_exception&) {
        m_pendingEdits.setLocalData(nullptr);
        throw error(ErrorCode::InternalError);
    }
    m_pendingEdits.setLocalData(nullptr);
}

// Returns the ids that pending records claimed from the allocators. Restores claimed theirs
// at once too, so they are returned like those of adds.
void Database::releaseClaimedIds(const EditSet& edits, bool restoresToo)
{
    for (const auto& entry : edits) {
        const EditRecord& record = entry.second;
        const bool claimed = record.kind == EditRecord::Add ||
                             record.kind == EditRecord::AddRemoved ||
                             (restoresToo && record.kind == EditRecord::Restore);
        if (claimed)
            requireArray(entry.first.arrayId).releaseId(entry.first.objectId);
    }
}

bool Database::applyEdits(EditSet& edits, std::uint32_t now, bool remote)
{
    if (!checkEdits(edits, remote)) {
        releaseClaimedIds(edits, !remote);
        throw error(ErrorCode::CommitFailure);
    }
    bool savedArrayChanged = false;
    for (auto& entry : edits) {
        try {
            applyRecord(entry.first, entry.second, now, remote, savedArrayChanged);
        } catch (const archive_exception& failure) {
            _gDebugPrint("%s\n", (std::string(failure.what()) +
                                  " - unable to handle archive exception when applying edits")
                                     .c_str());
        }
    }
    return savedArrayChanged;
}

// Phase 1 of applying: every record is checked against the committed arrays. Array checks and
// adds that were removed again leave the set here.
bool Database::checkEdits(EditSet& edits, bool remote)
{
    bool ok = true;
    for (auto it = edits.begin(); it != edits.end();) {
        ObjectArray& array = requireArray(it->first.arrayId);
        const ObjectId id = it->first.objectId;
        EditRecord& record = it->second;
        const bool forced = record.remoteTime != 0;
        bool passed = true;
        switch (record.kind) {
        case EditRecord::Edit:
            if (!remote)
                record.version.sequence = ObjectSlot::editSuccessor(record.version.sequence);
            passed = array.testReplace(id, record.version, forced);
            break;
        case EditRecord::Add:
            if (remote)
                array.allocator.reserve(id);
            else
                record.version.sequence = ObjectSlot::addSuccessor(record.version.sequence);
            passed = array.testAdd(id, record.version, forced);
            break;
        case EditRecord::Remove:
            passed = array.testRemove(id, record.expected, forced);
            break;
        case EditRecord::ArrayCheck:
            passed = array.checksum() == record.expected;
            it = edits.erase(it);
            ok = ok && passed;
            continue;
        case EditRecord::AddRemoved:
            array.releaseId(id);
            it = edits.erase(it);
            continue;
        case EditRecord::Restore:
            passed = array.testRestore(id, record.expected);
            break;
        default:
            throw error(ErrorCode::InternalError, id, it->first.arrayId);
        }
        ok = ok && passed;
        ++it;
    }
    return ok;
}

// Phase 2 for one record; `savedArrayChanged` becomes true when the array is saved with the
// database.
void Database::applyRecord(const EditKey& key, EditRecord& record, std::uint32_t now, bool remote,
                           bool& savedArrayChanged)
{
    ObjectArray& array = requireArray(key.arrayId);
    const bool forced = record.remoteTime != 0;
    const std::uint32_t time = forced ? record.remoteTime : now;
    ObjectSlot previous;
    switch (record.kind) {
    case EditRecord::Edit:
        previous = array.applyReplace(key.objectId, record.version, time, forced);
        break;
    case EditRecord::Remove:
        previous = array.applyRemove(key.objectId, record.expected, time, forced);
        break;
    case EditRecord::Add:
        previous = array.applyAdd(key.objectId, record.version, time, forced);
        break;
    case EditRecord::Restore:
        previous = array.applyRestore(key.objectId, record.version, now);
        break;
    default:
        throw error(ErrorCode::InternalError, key.objectId, key.arrayId);
    }
    if (array.isSaved())
        savedArrayChanged = true;
    if (!remote && isRecordingEdits())
        recordEdit(key.arrayId, key.objectId, previous);
}

void Database::handleRemoteEdit(EditSet& edits, std::uint32_t now)
{
    if (edits.empty())
        return;
    RecursiveLockHolder edit(editLock);
    RecursiveLockHolder file(fileLock);
    RecursiveLockHolder data(dataLock);
    {
        ObserverDetacher detached(m_changeObserver);
        try {
            if (applyEdits(edits, now, true)) {
                setModified(true);
                emit requestAutoSaveTimer();
            }
        } catch (const archive_exception&) {
            discardCollectedChanges();
        }
    }
    data.release();
    CollectedChanges collected = takeCollectedChanges();
    RecursiveLockHolder transponder(transponderLock);
    file.release();
    edit.release();
    deliver(collected, "WARNING - Database::handleRemoteEdit() transponders took %lldus\n");
}

void Database::handleRemoteIdChange(bool claim, ArrayId arrayId, ObjectId id)
{
    RecursiveLockHolder edit(editLock);
    ObserverDetacher detached(m_changeObserver);
    ObjectArray& array = requireArray(arrayId);
    if (claim)
        array.allocateId(id);
    else
        array.releaseId(id);
}

void Database::arrayChecksums(std::vector<ArrayChecksum>& out)
{
    out.clear();
    RecursiveLockHolder edit(editLock);
    for (ArrayId arrayId : arrayOrder)
        out.push_back(ArrayChecksum{arrayId, arrays[arrayId]->checksum()});
}

} // namespace Archive
