// Tag sets made for the user (the configure-tags helper): the default content of the kind, the
// next free tag-set number, the least used palette colour, and the usage records and
// integration endpoints of the set and its tags. Runs inside the caller's open edit transaction
// on the project (database 0); database errors pass through as Archive::archive_exception.
#pragma once

#include "model/tag_set.h"

#include <cstdint>

class FlavourDefinition;

namespace TovikOperations {

// The new set's id; Archive::INVALID_OBJECT, with nothing added, for a kind without default
// content.
std::uint32_t createTagSet(TagSet::Type kind, const FlavourDefinition& flavour);

} // namespace TovikOperations
