#include "archive/edit_recordings.h"

#include "archive/database.h"
#include "archive/object_access.h"

namespace Archive {

void startRecordingEdits(int dbId)
{
    Database::get(dbId).startRecordingEdits();
}

EditUndoData stopRecordingEdits(int dbId)
{
    return Database::get(dbId).stopRecordingEdits();
}

EditUndoData capturePendingEdits(int dbId)
{
    return Database::get(dbId).capturePendingEdits();
}

namespace {

void applyVersion(ArrayId arrayId, ObjectId id, const ObjectSlot& recorded, int dbId)
{
    ConstObjectPtr<ObjectBase> committed = findObject(arrayId, id, dbId);
    if (recorded.holdsObject() && !committed) {
        restoreObject(arrayId, ConstObjectPtr<ObjectBase>(recorded), INVALID_OBJECT, dbId);
    } else if (recorded.holdsObject()) {
        replaceObject(arrayId, id, committed.sequence(), ObjectPtr<ObjectBase>(recorded), dbId);
    } else if (committed) {
        removeObject(arrayId, committed, dbId);
    }
}

} // namespace

void applyEditUndoData(const EditUndoData& data, int dbId)
{
    if (data.isEmpty())
        return;
    for (const auto& array : *data.versions()) {
        for (const auto& object : array.second)
            applyVersion(array.first, object.first, object.second, dbId);
    }
}

boost::dynamic_bitset<std::uint64_t> addedObjects(const EditUndoData& data, ArrayId arrayId)
{
    boost::dynamic_bitset<std::uint64_t> ids;
    if (data.isEmpty())
        return ids;
    auto array = data.versions()->find(arrayId);
    if (array == data.versions()->end())
        return ids;
    for (const auto& object : array->second) {
        if (object.second.holdsObject() || !findObject(arrayId, object.first, 0))
            continue;
        if (object.first >= ids.size())
            ids.resize(static_cast<std::size_t>(object.first) + 1u);
        ids.set(object.first);
    }
    return ids;
}

} // namespace Archive
