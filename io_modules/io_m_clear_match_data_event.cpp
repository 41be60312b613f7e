#include "io_modules/io_m_clear_match_data_event.h"

IoMClearMatchDataEvent::IoMClearMatchDataEvent(std::uint32_t instanceId, std::uint16_t typeId,
                                               std::int32_t matchId)
    : QEvent(type()), instanceId(instanceId), typeId(typeId), matchId(matchId)
{
}

IoMClearMatchDataEvent::~IoMClearMatchDataEvent() = default;

QEvent::Type IoMClearMatchDataEvent::type()
{
    static const QEvent::Type eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
