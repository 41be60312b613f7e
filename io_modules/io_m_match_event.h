// Whether an instance's fired value matches a project trigger. The event holds its own copies of
// the trigger and the captured variables, so a caller that stops waiting leaves nothing borrowed
// behind; the answer carries the variables back.
#pragma once

#include "io_modules/io_m_request_answer.h"
#include "io_modules/io_m_request_promise.h"
#include "model/trigger_data.h"

#include <QEvent>

#include <cstdint>
#include <future>
#include <vector>

class IoMMatchEvent : public QEvent
{
public:
    IoMMatchEvent(std::int32_t instanceId, std::int32_t matchId, const TriggerData& trigger,
                  std::vector<ScriptApi::Variant> variables,
                  std::promise<IoMRequestAnswer> promise);
    ~IoMMatchEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    std::int32_t instanceId;
    std::int32_t matchId;
    TriggerData trigger;
    std::vector<ScriptApi::Variant> variables;
    IoMRequestPromise<IoMRequestAnswer> promise;
};
