// "Set Device Position" inside the stations' own spaces: gives stations new positions (the X and
// Y fields of the device panel), each move cut back so that the station stays inside its space's
// outline; a station whose move is cut away entirely, a missing station and a non-finite value
// are left out, and nothing left refuses the push. Redo and undo are one exchange of stored and
// current positions. Shares one merge id with OffsetStationPositionCommand: a command naming the
// same stations merges, keeping the positions from before the first move, so a drag is one step.
#pragma once

#include "commands/exchange_command.h"

#include "operations/space_moves.h"

#include "zelkor_core/containers/bitvector.h"

#include <QPointF>

#include <cstdint>
#include <optional>

class SetStationPositionCommand : public ExchangeCommand<PendaxOperations::PositionMap>
{
public:
    // Station id -> wanted position.
    explicit SetStationPositionCommand(const PendaxOperations::PositionMap& positions);
    // Every station of the set at the new X and/or Y; an absent coordinate keeps its own.
    SetStationPositionCommand(const bitvector& stationIds, std::optional<double> x,
                              std::optional<double> y);
    ~SetStationPositionCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    bool prepare() override;

    // What the next step writes: before the first step the wanted positions, afterwards the
    // positions to restore.
    const PendaxOperations::PositionMap& positions() const { return stored(); }

protected:
    SetStationPositionCommand();
    // Enters the station at its position plus `move`, cut back to its space.
    void addMove(std::uint32_t stationId, const QPointF& move);
    // Enters the station at the target, cut back to its space.
    void addTarget(std::uint32_t stationId, const QPointF& target);

    void exchange(PendaxOperations::PositionMap& positions,
                  TimelineBuilder::OperationsMap& rebuilds) override;

private:
    void addClamped(std::uint32_t stationId, const QPointF& start, const QPointF& step,
                    std::uint32_t spaceId);

    std::uint32_t m_outlineSpace = 0xFFFFFFFFu;
    std::optional<PendaxOperations::SpaceMoveOutline> m_outline;
};
