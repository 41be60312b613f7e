// The free functions through which the program reads and changes persisted objects. Each takes
// the array id first and the database id last (0 = the current default database); an id that
// is not registered raises archive_exception code 3.
//
// Readers see the committed objects (`findObject`) or the calling thread's view with its own
// pending versions (`findCurrentObject`). Editors work inside the calling thread's edit
// transaction on private clones that reach the arrays only at commit.
#pragma once

#include "archive/const_object_ptr.h"
#include "archive/object_key.h"
#include "archive/object_ptr.h"

#include <QString>

#include <cstdint>

namespace Archive {

class ObjectArray;

// Reading (under the data lock).
ConstObjectPtr<ObjectBase> findObject(ArrayId arrayId, ObjectId id, int dbId = 0);
ConstObjectPtr<ObjectBase> findObjectByKey(const ObjectKey& key);
ConstObjectPtr<ObjectBase> findCurrentObject(ArrayId arrayId, ObjectId id, int dbId = 0);
ConstObjectPtr<ObjectBase> findCurrentObjectByKey(const ObjectKey& key);

// Array queries: an absent database or array answers null, an empty text or 0.
ObjectArray* getArray(ArrayId arrayId, int dbId = 0);
QString arrayName(ArrayId arrayId, int dbId = 0);
// One past the highest id the allocator may hand out.
std::uint32_t arrayIdLimit(ArrayId arrayId, int dbId = 0);
// One past the highest id ever stored.
std::uint32_t arraySlotCount(ArrayId arrayId, int dbId = 0);
// The number of committed objects.
std::uint32_t objectCount(ArrayId arrayId, int dbId = 0);

// Editing inside the calling thread's transaction; refused on a thread that delivers change
// signals (code 15) and without a transaction (code 14).
ObjectPtr<ObjectBase> editObject(ArrayId arrayId, ObjectId id, int dbId = 0);
ObjectPtr<ObjectBase> editObjectByKey(const ObjectKey& key);
// id INVALID_OBJECT asks for a new id; the id used is written back.
void addObject(ArrayId arrayId, ObjectId& id, ObjectPtr<ObjectBase> object, int dbId = 0);
void removeObject(ArrayId arrayId, ConstObjectPtr<ObjectBase> object, int dbId = 0);
// The commit fails unless the array's checksum is then still what it is now.
void touchArray(ArrayId arrayId, int dbId = 0);
// Puts a removed object back under its id; expectedSequence INVALID_OBJECT skips the check.
void restoreObject(ArrayId arrayId, ConstObjectPtr<ObjectBase> object,
                   std::uint32_t expectedSequence, int dbId = 0);
void replaceObject(ArrayId arrayId, ObjectId id, std::uint32_t sequence,
                   ObjectPtr<ObjectBase> newVersion, int dbId = 0);

// Typed forms: the array comes from the class, the handle is converted.
template <class T> ConstObjectPtr<T> findObject(ObjectId id, int dbId = 0)
{
    return ConstObjectPtr<T>(findObject(getArrayIdForType<T>(), id, dbId));
}

template <class T> ConstObjectPtr<T> findCurrentObject(ObjectId id, int dbId = 0)
{
    return ConstObjectPtr<T>(findCurrentObject(getArrayIdForType<T>(), id, dbId));
}

template <class T> ObjectPtr<T> editObject(ObjectId id, int dbId = 0)
{
    return ObjectPtr<T>(editObject(getArrayIdForType<T>(), id, dbId));
}

template <class T> ConstObjectPtr<T> ConstObjectPtr<T>::find(ObjectId id, int dbId)
{
    return findObject<T>(id, dbId);
}

template <class T> ConstObjectPtr<T> ConstObjectPtr<T>::findCurrent(ObjectId id, int dbId)
{
    return findCurrentObject<T>(id, dbId);
}

template <class T> ObjectPtr<T> ObjectPtr<T>::edit(ObjectId id, int dbId)
{
    return editObject<T>(id, dbId);
}

} // namespace Archive

#include "archive/edit_iterator_base.h"

namespace Archive {

template <class T> ObjectPtr<T> ObjectPtr<T>::edit(EditIteratorBase& iterator)
{
    return ObjectPtr<T>(iterator.edit());
}

} // namespace Archive
