#include "archive/object_transponder.h"

#include "archive/database.h"
#include "archive/object_access.h"

namespace Archive {

namespace {

void registerObjectChangeMetaType()
{
    static const int id =
        qRegisterMetaType<Archive::ObjectChangeSignal>("Archive::ObjectChangeSignal");
    (void)id;
}

} // namespace

ObjectTransponder::ObjectTransponder(ArrayId arrayId, ObjectId objectId, int dbId, QObject* parent)
    : QObject(parent), m_dbId(Database::resolveId(dbId)), m_arrayId(arrayId), m_objectId(objectId)
{
    registerObjectChangeMetaType();
    Database::get(m_dbId).requireArray(arrayId).objectTransponders.attach(this);
}

ObjectTransponder::~ObjectTransponder()
{
    // The list is found again by id, so a transponder that outlives its database is harmless.
    ObjectArray* array = getArray(m_arrayId, m_dbId);
    if (array && source == &array->objectTransponders)
        array->objectTransponders.remove(this);
    source = nullptr;
    callback = nullptr;
}

void ObjectTransponder::notify(const Transponder::Signal& signal)
{
    auto change = dynamic_cast<const ObjectChangeSignal*>(&signal);
    if (!change || change->objectId != m_objectId)
        return;
    emit objectChanged(*change);
    if (callback)
        callback(*change);
}

} // namespace Archive
