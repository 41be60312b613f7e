// The function states of one fixture element in the DMX cache, ascending by function id, in one
// contiguous block: every look the editor builds walks the states of thousands of elements.
#pragma once

#include "editor/function_state.h"
#include "editor/sorted_id_map.h"

using FunctionStates = SortedIdMap<FunctionState>;
