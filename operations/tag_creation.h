// Adding a new tag to its tag set and the limits the configure-tags pages ask before they create
// one: a type-of-day set holds at most 7 tags, any other at most 20. The addition runs inside
// the caller's open edit transaction; the limits read the committed project.
#pragma once

#include "model/tag_set.h"

#include <cstdint>

class Tag;

namespace TagOperations {

// Numbers the tag (already in the Tag array) from the set's own pool, appends it to the set's
// list and records it with the usage records.
void addTagToTagSet(Tag& tag, std::uint32_t tagSetId);
int maxTagsPerTagSet(TagSet::Type type);
// Whether `count` more tags fit into the committed set; false for an id that names no set.
bool canAddTagsToTagSet(std::uint32_t tagSetId, int count);

} // namespace TagOperations
