#include "archive/object_access.h"

#include "archive/database.h"

namespace Archive {

ConstObjectPtr<ObjectBase> findObject(ArrayId arrayId, ObjectId id, int dbId)
{
    return ConstObjectPtr<ObjectBase>(Database::get(dbId).findObject(arrayId, id));
}

ConstObjectPtr<ObjectBase> findObjectByKey(const ObjectKey& key)
{
    return findObject(key.arrayId, key.objectId, key.dbId);
}

ConstObjectPtr<ObjectBase> findCurrentObject(ArrayId arrayId, ObjectId id, int dbId)
{
    return ConstObjectPtr<ObjectBase>(Database::get(dbId).findCurrentObject(arrayId, id));
}

ConstObjectPtr<ObjectBase> findCurrentObjectByKey(const ObjectKey& key)
{
    return findCurrentObject(key.arrayId, key.objectId, key.dbId);
}

ObjectArray* getArray(ArrayId arrayId, int dbId)
{
    Database* database = Database::find(dbId);
    return database ? database->array(arrayId) : nullptr;
}

QString arrayName(ArrayId arrayId, int dbId)
{
    ObjectArray* array = getArray(arrayId, dbId);
    return array ? array->name : QString();
}

std::uint32_t arrayIdLimit(ArrayId arrayId, int dbId)
{
    ObjectArray* array = getArray(arrayId, dbId);
    return array ? array->idLimit() : 0u;
}

std::uint32_t arraySlotCount(ArrayId arrayId, int dbId)
{
    ObjectArray* array = getArray(arrayId, dbId);
    return array ? array->slotCount() : 0u;
}

std::uint32_t objectCount(ArrayId arrayId, int dbId)
{
    ObjectArray* array = getArray(arrayId, dbId);
    return array ? array->objectCount() : 0u;
}

ObjectPtr<ObjectBase> editObject(ArrayId arrayId, ObjectId id, int dbId)
{
    return ObjectPtr<ObjectBase>(Database::get(dbId).editObject(arrayId, id));
}

ObjectPtr<ObjectBase> editObjectByKey(const ObjectKey& key)
{
    return editObject(key.arrayId, key.objectId, key.dbId);
}

void addObject(ArrayId arrayId, ObjectId& id, ObjectPtr<ObjectBase> object, int dbId)
{
    Database::get(dbId).addObject(arrayId, id, object.slot());
}

void removeObject(ArrayId arrayId, ConstObjectPtr<ObjectBase> object, int dbId)
{
    Database::get(dbId).removeObject(arrayId, object.slot());
}

void touchArray(ArrayId arrayId, int dbId)
{
    Database::get(dbId).touchArray(arrayId);
}

void restoreObject(ArrayId arrayId, ConstObjectPtr<ObjectBase> object,
                   std::uint32_t expectedSequence, int dbId)
{
    Database::get(dbId).restoreObject(arrayId, object.slot(), expectedSequence);
}

void replaceObject(ArrayId arrayId, ObjectId id, std::uint32_t sequence,
                   ObjectPtr<ObjectBase> newVersion, int dbId)
{
    Database::get(dbId).replaceObject(arrayId, id, sequence, newVersion.slot());
}

} // namespace Archive
