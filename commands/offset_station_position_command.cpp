#include "commands/offset_station_position_command.h"

OffsetStationPositionCommand::OffsetStationPositionCommand(const bitvector& stationIds,
                                                           const QPointF& offset)
{
    for (const std::size_t id : Zelkor::setBitIds(stationIds))
        addMove(std::uint32_t(id), offset);
}

OffsetStationPositionCommand::OffsetStationPositionCommand(
    const std::set<std::uint32_t>& stationIds, const QPointF& offset)
{
    for (const std::uint32_t id : stationIds)
        addMove(id, offset);
}

OffsetStationPositionCommand::~OffsetStationPositionCommand() = default;
