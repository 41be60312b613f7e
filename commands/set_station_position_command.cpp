#include "commands/set_station_position_command.h"

#include "model/space.h"
#include "model/station.h"

#include "zelkor_core/identity.h"
#include "zelkor_widgets/undo_command_id.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <cmath>

namespace {

bool isFiniteStationPoint(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

SetStationPositionCommand::SetStationPositionCommand()
    : ExchangeCommand<PendaxOperations::PositionMap>(
          QCoreApplication::translate("QObject", "Set Device Position"))
{
}

SetStationPositionCommand::SetStationPositionCommand(const PendaxOperations::PositionMap& positions)
    : SetStationPositionCommand()
{
    for (const auto& [stationId, target] : positions)
        addTarget(stationId, target);
}

SetStationPositionCommand::SetStationPositionCommand(const bitvector& stationIds,
                                                     std::optional<double> x,
                                                     std::optional<double> y)
    : SetStationPositionCommand()
{
    if ((x && !std::isfinite(*x)) || (y && !std::isfinite(*y)))
        return;
    for (const std::size_t id : Zelkor::setBitIds(stationIds)) {
        const auto station = Archive::findObject<Station>(std::uint32_t(id));
        if (!station)
            continue;
        const QPointF current = station->getSpaceLocation().position;
        addTarget(std::uint32_t(id), QPointF(x.value_or(current.x()), y.value_or(current.y())));
    }
}

SetStationPositionCommand::~SetStationPositionCommand() = default;

void SetStationPositionCommand::addTarget(std::uint32_t stationId, const QPointF& target)
{
    const auto station = Archive::findObject<Station>(stationId);
    if (!station)
        return;
    const SpaceLocation& location = station->getSpaceLocation();
    addClamped(stationId, location.position, target - location.position, location.spaceId);
}

void SetStationPositionCommand::addMove(std::uint32_t stationId, const QPointF& move)
{
    const auto station = Archive::findObject<Station>(stationId);
    if (!station)
        return;
    const SpaceLocation& location = station->getSpaceLocation();
    addClamped(stationId, location.position, move, location.spaceId);
}

void SetStationPositionCommand::addClamped(std::uint32_t stationId, const QPointF& start,
                                           const QPointF& step, std::uint32_t spaceId)
{
    if (!isFiniteStationPoint(start) || !isFiniteStationPoint(step))
        return;
    QPointF allowed = step;
    const auto space = Archive::findObject<Space>(spaceId);
    if (space) {
        // Stations of one space share its outline.
        if (!m_outline || m_outlineSpace != spaceId) {
            m_outline = PendaxOperations::spaceMoveOutline(*space);
            m_outlineSpace = spaceId;
        }
        allowed = PendaxOperations::clampMoveToOutline(*m_outline, start, step, Zelkor::identity);
    }
    if (allowed.x() == 0 && allowed.y() == 0)
        return;
    stored()[stationId] = start + allowed;
}

int SetStationPositionCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetStationPositionCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetStationPositionCommand*>(other);
    return command && canMerge() && haveSameKeys(positions(), command->positions());
}

bool SetStationPositionCommand::prepare()
{
    return !positions().empty();
}

void SetStationPositionCommand::exchange(PendaxOperations::PositionMap& positions,
                                         TimelineBuilder::OperationsMap&)
{
    PendaxOperations::swapStationPositions(positions);
}
