// How the triggers run scripts: the script engine implements it and the script runtime service
// installs it with TriggerManager::setScriptRunner while a project is active. Without one,
// script conditions fail.
#pragma once

#include <cstdint>

class TriggerEvent;

class TriggerScriptRunner
{
public:
    virtual ~TriggerScriptRunner();

    // Runs the compiled script of that object (trigger script array 29, or the Quick Script of a
    // condition or action) for the event; the script's boolean result, false on any failure.
    virtual bool run(std::uint32_t arrayId, std::uint32_t objectId, const TriggerEvent* event,
                     std::int32_t triggerNumber, const char* logPrefix) = 0;
    // The event that script and IO-module code read while the manager hands one over; null for
    // none.
    virtual void setCurrentEvent(const TriggerEvent* event) = 0;
    // The manager's tick: the scripts run between beginTick and endTick share one time limit,
    // so no tick's scripts together outlast it.
    virtual void beginTick() {}
    virtual void endTick() {}
};
