#include "archive/committed_object_walk.h"

#include "archive/database.h"
#include "archive/object_array.h"
#include "archive/recursive_lock_holder.h"

#include "zelkor_core/containers/set_bit_walk.h"

namespace Archive {

void forEachCommittedObject(ArrayId arrayId, const bitvector& ids,
                            const std::function<void(const ObjectBase&)>& visit, int dbId)
{
    const Database& database = Database::get(dbId);
    RecursiveLockHolder data(database.dataLock);
    const ObjectArray& array = database.requireArray(arrayId);
    Zelkor::visitSetBits(ids, [&](std::size_t id) {
        if (const ObjectBase* object = array.committedObject(ObjectId(id)))
            visit(*object);
    });
}

} // namespace Archive
