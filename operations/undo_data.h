// The undo records of the members of object folders (media clips, static scenes): what an
// operation that removes a member took out, so that its restore can put it back. Callers own
// them and destroy them through this base.
#pragma once

namespace PendaxOperations {

class UndoData
{
public:
    virtual ~UndoData() = default;

protected:
    UndoData() = default;
    UndoData(const UndoData&) = default;
    UndoData& operator=(const UndoData&) = default;
};

} // namespace PendaxOperations
