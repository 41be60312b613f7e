#include "archive/object_base.h"

namespace Archive {

void ObjectBase::streamIn(InStream&) {}

void ObjectBase::streamOut(OutStream&) const {}

int ObjectBase::typeCode() const
{
    return staticTypeCode();
}

ObjectBase::~ObjectBase() = default;

ObjectBase* ObjectBase::clone() const
{
    return nullptr;
}

} // namespace Archive
