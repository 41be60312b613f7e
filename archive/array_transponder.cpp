#include "archive/array_transponder.h"

#include "archive/database.h"
#include "archive/object_access.h"

namespace Archive {

namespace {

void registerArrayChangeMetaType()
{
    static const int id =
        qRegisterMetaType<Archive::ArrayChangeSignal>("Archive::ArrayChangeSignal");
    (void)id;
}

} // namespace

ArrayTransponder::ArrayTransponder(ArrayId arrayId, int dbId, QObject* parent)
    : QObject(parent), m_dbId(Database::resolveId(dbId)), m_arrayId(arrayId)
{
    registerArrayChangeMetaType();
    Database::get(m_dbId).requireArray(arrayId).arrayTransponders.attach(this);
}

ArrayTransponder::~ArrayTransponder()
{
    // The list is found again by id, so a transponder that outlives its database is harmless.
    ObjectArray* array = getArray(m_arrayId, m_dbId);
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
