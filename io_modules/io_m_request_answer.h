// What the runtime answers a trigger match or a condition test with: the truth value, and the
// captured variables as the handlers left them, for the waiting caller to take over.
#pragma once

#include "script/lua/script_variant.h"

#include <vector>

struct IoMRequestAnswer
{
    bool value = false;
    std::vector<ScriptApi::Variant> variables;
};
