#include "archive/committed_object_walk.h"

#include "archive/database.h"
#include "archive/object_array.h"
#include "archive/recursive_lock_holder.h"

namespace Archive {

void forEachCommittedObject(ArrayId arrayId, const bitvector& ids,
                            const std::function<void(const ObjectBase&)>& visit, int dbId)
{
    const Database& database = Database::get(dbId);
    RecursiveLockHolder data(database.dataLock);
    const ObjectArray& array = database.requireArray(arrayId);
    const std::size_t slotCount = array.slotCount();
    for (std::size_t id = ids.find_first(); id < slotCount; id = ids.find_next(id)) {
        if (const ObjectBase* object = array.committedObject(ObjectId(id)))
            visit(*object);
    }
}

} // namespace Archive
