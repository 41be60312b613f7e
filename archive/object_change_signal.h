// The change of one object in one commit, as object transponders receive it. New is the
// committed version after the change, old the one before: a removal has no new object, an add
// or restore no old one.
#pragma once

#include "archive/object_slot.h"
#include "archive/transponder.h"

#include <QMetaType>

namespace Archive {

class ObjectChangeSignal : public Transponder::Signal
{
public:
    ObjectChangeSignal() = default;
    ObjectChangeSignal(int dbId, ArrayId arrayId, ObjectId objectId, ObjectSlot newVersion,
                       ObjectSlot oldVersion)
        : dbId(dbId), arrayId(arrayId), objectId(objectId), newVersion(std::move(newVersion)),
          oldVersion(std::move(oldVersion))
    {
    }
    ObjectChangeSignal(const ObjectChangeSignal&) = default;
    ObjectChangeSignal& operator=(const ObjectChangeSignal&) = default;
    ~ObjectChangeSignal() override;

    int dbId = -1;
    ArrayId arrayId = INVALID_OBJECT;
    ObjectId objectId = INVALID_OBJECT;
    ObjectSlot newVersion;
    ObjectSlot oldVersion;
};

} // namespace Archive

Q_DECLARE_METATYPE(Archive::ObjectChangeSignal)
