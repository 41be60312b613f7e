// Watches a directory object and reports, after each commit that changes it, which objects got
// another number: one `objectChanged` (with the numbers) per object, in ascending id order, with
// +inf standing for "no number in that version".
#pragma once

#include "archive/directory_base.h"
#include "archive/object_transponder.h"

namespace Archive {

class DirectoryTransponderBase : public ObjectTransponder
{
    Q_OBJECT

public:
    // Watches object directoryId of array 0; the numbered objects live in array numberedArray.
    DirectoryTransponderBase(ObjectId directoryId, ArrayId numberedArray, int dbId = 0,
                             QObject* parent = nullptr);
    ~DirectoryTransponderBase() override;

    // Emits the number changes between the two versions of a change.
    void reportNumberChanges(const ObjectChangeSignal& change);

signals:
    void objectChanged(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                       Archive::decimal newNumber, Archive::decimal oldNumber);

private:
    ArrayId m_numberedArray;
};

} // namespace Archive
