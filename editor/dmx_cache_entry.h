// One fixture element of a DMX fixture in the programming editor's DMX cache: the state of
// every function of the element's definition, whether the look touches the element at all, and
// whether its colour is held through the extended colour functions.
#pragma once

#include "editor/function_states.h"

#include <cstdint>

struct DmxCacheEntry
{
    FunctionStates states;
    bool untouched = true;
    bool extendedColour = false;
};
