#include "archive/pointer_base.h"

namespace Archive {

std::shared_ptr<ObjectBase> PointerBase::removedMarker()
{
    return std::shared_ptr<ObjectBase>(reinterpret_cast<ObjectBase*>(removedValue),
                                       CustomDeleter());
}

} // namespace Archive
