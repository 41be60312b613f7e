// Drops an instance's match data of one trigger event.
#pragma once

#include <QEvent>

#include <cstdint>

class IoMClearMatchDataEvent : public QEvent
{
public:
    IoMClearMatchDataEvent(std::uint32_t instanceId, std::uint16_t typeId, std::int32_t matchId);
    ~IoMClearMatchDataEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    std::uint32_t instanceId;
    std::uint16_t typeId;
    std::int32_t matchId;
};
