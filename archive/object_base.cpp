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

// A class that cannot be copied must not be edited: editing works on a copy, so a missing
// clone is reported as an error rather than answered with no object.
ObjectBase* ObjectBase::clone() const
{
    throw archive_exception(ErrorCode::InternalError, id);
}

} // namespace Archive
