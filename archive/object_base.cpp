#include "archive/object_base.h"

#include "archive/archive_exception.h"

namespace Archive {

void ObjectBase::streamIn(InStream&) {}

void ObjectBase::streamOut(OutStream&) const {}

int ObjectBase::typeCode() const
{
    return staticTypeCode();
}

ObjectBase::~ObjectBase() = default;

// The base has no copy. Editing works on a copy, so a class that cannot be copied raises an
// archive error (code 0) rather than answering no object; the array refuses a subclass whose
// clone answers none in the same way.
ObjectBase* ObjectBase::clone() const
{
    throw archive_exception(ErrorCode::InternalError, id);
}

} // namespace Archive
