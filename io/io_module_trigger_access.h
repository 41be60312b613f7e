// What the trigger manager asks of the IO-module runtime: whether a module event fires a
// trigger, whether a module condition holds, running a module action, handing captured
// variables to the modules, dropping an event's match data and describing a module trigger,
// condition or action. The IO-module runtime implements it and installs it with
// TriggerManager::setIoModuleTriggerAccess; without it nothing matches, conditions fail,
// actions do nothing and descriptions are empty.
#pragma once

#include "script/lua/script_variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class IoMTriggerData;
class TriggerData;
class TriggerEvent;

class IoModuleTriggerAccess
{
public:
    virtual ~IoModuleTriggerAccess();

    // Waits for the runtime's answer; the runtime may append captured variables.
    virtual bool match(std::int32_t instanceId, std::int32_t matchId, const TriggerData& data,
                       std::vector<ScriptApi::Variant>& variables) = 0;
    // Waits for the runtime's answer.
    virtual bool testCondition(const IoMTriggerData& data, const TriggerEvent& event,
                               bool negate) = 0;
    // Posted; these do not wait.
    virtual void performAction(const IoMTriggerData& data, const TriggerEvent& event) = 0;
    virtual void broadcast(const std::vector<ScriptApi::Variant>& variables) = 0;
    virtual void clearMatchData(std::int32_t instanceId, std::int32_t matchId,
                                std::uint16_t templateIndex) = 0;
    // The manager's tick: the waits for answers between beginTick and endTick share one time
    // limit, so a runtime kept busy by a module holds no tick for longer than that.
    virtual void beginTick() {}
    virtual void endTick() {}
    // Typed array 16 (trigger), 17 (condition) or 18 (action) of database 0.
    virtual QString
    getTriggerConditionActionDescription(std::uint32_t arrayId, std::uint32_t objectId,
                                         const std::shared_ptr<IoMTriggerData>& data) = 0;
};
