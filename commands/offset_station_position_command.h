// "Set Device Position" by an offset: moves stations by one offset inside their spaces (the
// canvas drag of stations and the device panel), each cut back to its space's outline; a station
// that cannot move is left out. Merges with the set command's id, so a drag is one undo step.
#pragma once

#include "commands/set_station_position_command.h"

#include <set>

class OffsetStationPositionCommand : public SetStationPositionCommand
{
public:
    OffsetStationPositionCommand(const bitvector& stationIds, const QPointF& offset);
    OffsetStationPositionCommand(const std::set<std::uint32_t>& stationIds, const QPointF& offset);
    ~OffsetStationPositionCommand() override;
};
