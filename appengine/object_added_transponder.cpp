#include "appengine/object_added_transponder.h"

#include "archive/array_change_signal.h"
#include "archive/array_transponder.h"
#include "archive/database.h"

ObjectAddedTransponder::ObjectAddedTransponder(Archive::ArrayId arrayId, QObject* parent)
    : QObject(parent), m_transponder(std::make_unique<Archive::ArrayTransponder>(arrayId, 0))
{
    m_transponder->callback = [this](const Archive::ArrayChangeSignal& change) {
        onArrayChanged(change);
    };
}

ObjectAddedTransponder::~ObjectAddedTransponder() = default;

std::unique_ptr<ObjectAddedTransponder>
ObjectAddedTransponder::forCurrentDatabase(Archive::ArrayId arrayId)
{
    if (!Archive::Database::find(0))
        return nullptr;
    return std::make_unique<ObjectAddedTransponder>(arrayId);
}

void ObjectAddedTransponder::onArrayChanged(const Archive::ArrayChangeSignal& change)
{
    if (!change.changes)
        return;
    for (const Archive::ArrayObjectChange& entry : *change.changes) {
        if (!entry.oldVersion.holdsObject() && entry.newVersion.holdsObject()) {
            emit objectAdded();
            return;
        }
    }
}
