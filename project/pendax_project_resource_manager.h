// The project's resource manager: the table of the project's external files (see
// `ResourceManager`) as a transient singleton of the object database, typed array 37 with object
// id 27. It is never streamed; the database clones it whenever it is taken for editing, so an
// edit works on a copy of its own until the transaction commits.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"
#include "zelkor_core/resource_manager.h"

class PendaxProjectResourceManager : public Archive::ObjectBase, public ResourceManager
{
public:
    static constexpr Archive::ObjectId fixedId = 27;

    PendaxProjectResourceManager() = default;
    PendaxProjectResourceManager(const PendaxProjectResourceManager& other) = default;
    PendaxProjectResourceManager& operator=(const PendaxProjectResourceManager& other) = default;
    ~PendaxProjectResourceManager() override;

    // Nothing is streamed: the manager is rebuilt for every opened project.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    // The code of `Archive::ObjectBase`: the manager has no registry entry of its own.
    int typeCode() const override;
    PendaxProjectResourceManager* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<PendaxProjectResourceManager>()
{
    return 37;
}
