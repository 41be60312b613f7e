#include "archive/object_tag.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"

namespace Archive {

void ObjectTag::read(InStream& in)
{
    in >> arrayId >> objectId >> databaseId;
}

void ObjectTag::write(OutStream& out) const
{
    out << arrayId << objectId << databaseId;
}

} // namespace Archive
