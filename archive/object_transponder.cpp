#include "archive/object_transponder.h"

#include "archive/database.h"

namespace Archive {

namespace {

int resolvedId(int dbId)
{
    return dbId == 0 ? Database::defaultId() : dbId;
}

void registerMetaType()
{
    static const int id =
        qRegisterMetaType<Archive::ObjectChangeSignal>("Archive::ObjectChangeSignal");
    (void)id;
}

} // namespace

ObjectTransponder::ObjectTransponder(ArrayId arrayId, ObjectId objectId, int dbId, QObject* parent)
    : QObject(parent), m_dbId(resolvedId(dbId)), m_arrayId(arrayId), m_objectId(objectId)
{
    registerMetaType();
    Database::get(m_dbId).requireArray(arrayId).objectTransponders.attach(this);
}

ObjectTransponder::~ObjectTransponder()
{
    // The list is found again by id, so a transponder that outlives its database is harmless.
    Database* database = Database::find(m_dbId);
    ObjectArray* array = database ? database->array(m_arrayId) : nullptr;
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
