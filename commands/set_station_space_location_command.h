// "Set Device Position" into another space: moves stations into a target space, keeping each at
// its place on the plan (its position mapped through its own space's transform and back through
// the target's). Stations already in the target space are left out; nothing left, or a target
// space that does not exist, refuses the push. The first redo relocates the stations and lets
// each touch station keep only the pages of its new space; later steps swap the record.
#pragma once

#include "commands/tovik_undo_command.h"

#include "operations/station_operations.h"

#include <cstdint>

class SetStationSpaceLocationCommand : public TovikUndoCommand
{
public:
    SetStationSpaceLocationCommand(const bitvector& stationIds, std::uint32_t targetSpaceId,
                                   TovikAppEngine& engine);
    // The given places as they are (a station painter's move, with its own undo text); missing
    // stations and places that are not finite are left out.
    SetStationSpaceLocationCommand(const PendaxOperations::StationLocationList& moves,
                                   TovikAppEngine& engine, const QString& text);
    ~SetStationSpaceLocationCommand() override;

    bool prepare() override;

    // {station, target space, position in the target space}, ascending by station.
    const PendaxOperations::StationLocationList& moves() const { return m_moves; }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    PendaxOperations::StationLocationList m_moves;
    std::uint32_t m_targetSpaceId;
};
