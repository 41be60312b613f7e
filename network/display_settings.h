// The display settings record lives with the node record; this header keeps the network
// folder's include working.
#pragma once

#include "model/display_settings.h"
