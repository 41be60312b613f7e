// Whether an instance's fired value matches a project trigger; the caller waits, so the
// trigger and the captured variables are borrowed.
#pragma once

#include "script/lua/script_variant.h"

#include <QEvent>

#include <cstdint>
#include <future>
#include <vector>

class TriggerData;

class IoMMatchEvent : public QEvent
{
public:
    IoMMatchEvent(std::int32_t instanceId, std::int32_t matchId, const TriggerData* trigger,
                  std::vector<ScriptApi::Variant>* variables, std::promise<bool> promise);
    ~IoMMatchEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    std::int32_t instanceId;
    std::int32_t matchId;
    const TriggerData* trigger;
    std::vector<ScriptApi::Variant>* variables;
    std::promise<bool> promise;
};
