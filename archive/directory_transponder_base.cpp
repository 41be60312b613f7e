#include "archive/directory_transponder_base.h"

#include <QMetaType>

namespace Archive {

namespace {

const DirectoryBase::NumberMap& numbersOf(const ObjectSlot& version)
{
    static const DirectoryBase::NumberMap none;
    if (!version.holdsObject())
        return none;
    const auto* directory = dynamic_cast<const DirectoryBase*>(version.object.get());
    return directory ? directory->numbers() : none;
}

void registerSignalTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<Archive::ArrayId>("Archive::ArrayId");
        qRegisterMetaType<Archive::ObjectId>("Archive::ObjectId");
        qRegisterMetaType<Archive::decimal>("Archive::decimal");
        return true;
    }();
    (void)registered;
}

} // namespace

DirectoryTransponderBase::DirectoryTransponderBase(ObjectId directoryId, ArrayId numberedArray,
                                                   int dbId, QObject* parent)
    : ObjectTransponder(0, directoryId, dbId, parent), m_numberedArray(numberedArray)
{
    registerSignalTypes();
    callback = [this](const ObjectChangeSignal& change) { reportNumberChanges(change); };
}

DirectoryTransponderBase::~DirectoryTransponderBase() = default;

void DirectoryTransponderBase::reportNumberChanges(const ObjectChangeSignal& change)
{
    const auto changes =
        DirectoryBase::numberChanges(numbersOf(change.oldVersion), numbersOf(change.newVersion));
    for (const auto& c : changes)
        emit objectChanged(m_numberedArray, c.id, c.newNumber, c.oldNumber);
}

} // namespace Archive
