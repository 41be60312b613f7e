// The resource table of a document of the second project model: object 0 of typed array 10, an
// object of the object database that is also the core's `ResourceManager`. Media resources ask it
// for the path of a clip's file to learn the file's suffix.
//
// It has no registry code of its own and is never streamed: whoever opens such a document
// rebuilds it, like the project's own resource manager.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"
#include "zelkor_core/resource_manager.h"

namespace Vob {

class ResourceManager : public Archive::ObjectBase, public ::ResourceManager
{
public:
    static constexpr Archive::ObjectId fixedId = 0;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    // The code of `Archive::ObjectBase`.
    int typeCode() const override;
    ResourceManager* clone() const override;
};

} // namespace Vob

template <> inline Archive::ArrayId getArrayIdForType<Vob::ResourceManager>()
{
    return 10;
}
