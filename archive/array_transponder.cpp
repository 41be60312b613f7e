#include "archive/array_transponder.h"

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
        qRegisterMetaType<Archive::ArrayChangeSignal>("Archive::ArrayChangeSignal");
    (void)id;
}

} // namespace

ArrayTransponder::ArrayTransponder(ArrayId arrayId, int dbId, QObject* parent)
    : QObject(parent), m_dbId(resolvedId(dbId)), m_arrayId(arrayId)
{
    registerMetaType();
    Database::get(m_dbId).requireArray(arrayId).arrayTransponders.attach(this);
}

ArrayTransponder::~ArrayTransponder()
{
    // The list is found again by id, so a transponder that outlives its database is harmless.
    Database* database = Database::find(m_dbId);
    ObjectArray* array = database ? database->array(m_arrayId) : nullptr;
    if (array && source == &array->arrayTransponders)
        array->arrayTransponders.remove(this);
    source = nullptr;
    callback = nullptr;
}

void ArrayTransponder::notify(const Transponder::Signal& signal)
{
    auto change = dynamic_cast<const ArrayChangeSignal*>(&signal);
    if (!change)
        return;
    emit arrayChanged(*change);
    if (callback)
        callback(*change);
}

} // namespace Archive
