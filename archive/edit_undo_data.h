// Recorded object versions by typed array and object id: the state before a unit of work (for
// undo) or after it (for redo). Applying it in a transaction puts every object back into its
// recorded version. An ObjectSlot without object records that the object did not exist.
#pragma once

#include "archive/object_slot.h"

#include <map>
#include <memory>

namespace Archive {

class EditUndoData
{
public:
    using ObjectVersions = std::map<ObjectId, ObjectSlot>;
    using ArrayVersions = std::map<ArrayId, ObjectVersions>;

    EditUndoData() = default;
    explicit EditUndoData(std::unique_ptr<ArrayVersions> versions) : m_versions(std::move(versions))
    {
    }
    // Copies share the recorded objects.
    EditUndoData(const EditUndoData& other);
    EditUndoData& operator=(const EditUndoData& other);
    // Moving hands the map over and leaves the source null.
    EditUndoData(EditUndoData&& other) noexcept = default;
    EditUndoData& operator=(EditUndoData&& other) noexcept = default;
    ~EditUndoData();

    // True when nothing is recorded: no map, or a map without array entry.
    bool isEmpty() const { return !m_versions || m_versions->empty(); }

    // Null when nothing was ever recorded.
    const ArrayVersions* versions() const { return m_versions.get(); }
    // The map, created when missing.
    ArrayVersions& ensureVersions();

private:
    std::unique_ptr<ArrayVersions> m_versions;
};

} // namespace Archive
