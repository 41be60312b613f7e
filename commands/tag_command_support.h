// What the tag commands share: the lookup of a committed tag of one kind and the rebuild of the
// scheduled events of a tag's set after its timing changed.
#pragma once

#include "operations/tag_operations.h"

#include "model/tag.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include <cstdint>

namespace TagCommands {

// The committed tag if it is a T; null for a missing tag, another kind or an id beyond the tag
// ids.
template <class T> Archive::ConstObjectPtr<T> committedTag(std::uint32_t tagId)
{
    if (tagId >= TagOperations::tagIdLimit)
        return Archive::ConstObjectPtr<T>();
    return Archive::ConstObjectPtr<T>(Archive::findObject(getArrayIdForType<Tag>(), tagId));
}

// The tag as the running transaction holds it, for editing.
template <class T> Archive::ObjectPtr<T> editTag(std::uint32_t tagId)
{
    return Archive::ObjectPtr<T>(Archive::editObject(getArrayIdForType<Tag>(), tagId));
}

// Rebuilds the events of the set that owns the tag; nothing for a tag without a set.
void rebuildTagSetOfTag(std::uint32_t tagId);
// Rebuilds the events of the set through the installed schedule builder.
void rebuildTagSet(std::uint32_t tagSetId);

} // namespace TagCommands
