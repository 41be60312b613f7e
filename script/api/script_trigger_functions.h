// The script functions of the trigger system: firing triggers by number with values for their
// captured variables (enqueue_trigger and its siblings, which differ only in whether the fired
// trigger tests its conditions and whether the event is passed beyond this controller), the
// running trigger's number and captured variables, and log.
#pragma once

struct lua_State;

namespace ScriptApi {

// The body of the five trigger functions: argument 1 the trigger number, arguments 2 to n the
// fired trigger's variables.
int enqueueTriggerImpl(lua_State* L, bool testConditions, bool propagate);

template <bool testConditions, bool propagate> int enqueueTrigger(lua_State* L)
{
    return enqueueTriggerImpl(L, testConditions, propagate);
}

int getTriggerNumber(lua_State* L);
// The current event's captured variable at the 1-based index as a new Variant; nil without a
// current event.
int getTriggerVariable(lua_State* L);
// log(message) at level normal or log(level, message); levels are clamped to 0 to 5.
int logMessage(lua_State* L);

} // namespace ScriptApi
