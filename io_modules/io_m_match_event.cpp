#include "io_modules/io_m_match_event.h"

IoMMatchEvent::IoMMatchEvent(std::int32_t instanceId, std::int32_t matchId,
                             const TriggerData& trigger, std::vector<ScriptApi::Variant> variables,
                             std::promise<IoMRequestAnswer> promise)
    : QEvent(type()), instanceId(instanceId), matchId(matchId), trigger(trigger),
      variables(std::move(variables)), promise(std::move(promise))
{
}

// Never handled: no match, and the variables go back as they came.
IoMMatchEvent::~IoMMatchEvent()
{
    promise.answerUnanswered(IoMRequestAnswer{false, std::move(variables)});
}

QEvent::Type IoMMatchEvent::type()
{
    static const QEvent::Type eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
