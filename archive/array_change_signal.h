// The changes of one typed array in one commit, as array transponders receive them. Copies
// share the change set.
#pragma once

#include "archive/array_object_change.h"
#include "archive/transponder.h"

#include <QMetaType>

#include <memory>

namespace Archive {

class ArrayChangeSignal : public Transponder::Signal
{
public:
    ArrayChangeSignal() = default;
    ArrayChangeSignal(int dbId, ArrayId arrayId, std::shared_ptr<ArrayObjectChanges> changes)
        : dbId(dbId), arrayId(arrayId), changes(std::move(changes))
    {
    }
    ArrayChangeSignal(const ArrayChangeSignal&) = default;
    ArrayChangeSignal& operator=(const ArrayChangeSignal&) = default;
    ~ArrayChangeSignal() override;

    int dbId = -1;
    ArrayId arrayId = INVALID_OBJECT;
    std::shared_ptr<ArrayObjectChanges> changes;
};

} // namespace Archive

Q_DECLARE_METATYPE(Archive::ArrayChangeSignal)
