// Edit recordings of `Archive::Database`: the per-thread stack of open recordings that the
// commit feeds, and the capture of a transaction's committed starting point.
#include "archive/database.h"

#include "archive/recursive_lock_holder.h"

namespace Archive {

void Database::startRecordingEdits()
{
    if (!m_recordings.hasLocalData() || !m_recordings.localData())
        m_recordings.setLocalData(new std::deque<EditUndoData>());
    m_recordings.localData()->emplace_front();
}

EditUndoData Database::stopRecordingEdits()
{
    if (!isRecordingEdits())
        throw error(ErrorCode::NotRecordingEdits);
    std::deque<EditUndoData>& stack = *m_recordings.localData();
    EditUndoData innermost = std::move(stack.front());
    stack.pop_front();
    if (stack.empty())
        m_recordings.setLocalData(nullptr);
    return innermost;
}

bool Database::isRecordingEdits() const
{
    const std::deque<EditUndoData>* stack = std::as_const(m_recordings).localData();
    return stack && !stack->empty();
}

void Database::recordEdit(ArrayId arrayId, ObjectId id, const ObjectSlot& previous)
{
    if (!isRecordingEdits())
        return;
    for (EditUndoData& recording : *m_recordings.localData())
        recording.ensureVersions()[arrayId].emplace(id, previous);
}

EditUndoData Database::capturePendingEdits() const
{
    RecursiveLockHolder data(dataLock);
    auto versions = std::make_unique<EditUndoData::ArrayVersions>();
    for (ArrayId arrayId = 0; arrayId < arrays.size(); ++arrayId) {
        ObjectArray* array = arrays[arrayId].get();
        EditArray* view = array ? array->existingPendingView() : nullptr;
        if (!view)
            continue;
        EditUndoData::ObjectVersions& entry = (*versions)[arrayId];
        for (const auto& pending : *view)
            entry.emplace(pending.first, array->committedSlot(pending.first));
    }
    return EditUndoData(std::move(versions));
}

} // namespace Archive
