// The project's own controller: the controller record with id 0, which every project holds and
// on which the output helpers create and configure their outputs.
#pragma once

#include "archive/object_base.h"

namespace ProjectController {

constexpr Archive::ObjectId id = 0;

} // namespace ProjectController
