#include "model/programming/vob_resource_manager.h"

namespace Vob {

void ResourceManager::streamIn(InStream&) {}

void ResourceManager::streamOut(OutStream&) const {}

int ResourceManager::typeCode() const
{
    return Archive::ObjectBase::staticTypeCode();
}

ResourceManager* ResourceManager::clone() const
{
    auto* copy = new ResourceManager(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Vob
