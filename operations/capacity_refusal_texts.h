// The two texts of the message that refuses an edit for want of room: what cannot be created
// and how many more may be. The kind is the typed-array number of the objects (8 stands for
// project functions); only the kinds of the noun table in the source have texts.
#pragma once

#include "archive/object_base.h"

#include <QString>

#include <cstdint>

// "There is insufficient capacity to create %1." with the kind's noun, whose plural follows
// the requested count.
QString capacityRefusalText(Archive::ArrayId kind, std::uint64_t requested);
// "You can only create %1 more %2 in this project." while places remain, else "You cannot
// create any more %1 in this project.".
QString remainingCapacityText(Archive::ArrayId kind, std::uint64_t remaining);
