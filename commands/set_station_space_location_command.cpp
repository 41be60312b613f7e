#include "commands/set_station_space_location_command.h"

#include "appengine/geometry_cache.h"
#include "appengine/selection_engine_services.h"

#include "model/space.h"
#include "model/station.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <cmath>

SetStationSpaceLocationCommand::SetStationSpaceLocationCommand(const bitvector& stationIds,
                                                               std::uint32_t targetSpaceId,
                                                               TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Set Device Position"), engine),
      m_targetSpaceId(targetSpaceId)
{
    GeometryCache local;
    GeometryCache* cache = engineGeometryCache(engine);
    if (!cache)
        cache = &local;
    for (const std::size_t id : Zelkor::setBitIds(stationIds)) {
        const auto station = Archive::findObject<Station>(std::uint32_t(id));
        if (!station || station->getSpaceLocation().spaceId == targetSpaceId)
            continue;
        const QPointF onPlan = cache->mapPoint(station->getSpaceLocation());
        if (!std::isfinite(onPlan.x()) || !std::isfinite(onPlan.y()))
            continue;
        m_moves.push_back({std::uint32_t(id), cache->locationInSpace(onPlan, targetSpaceId)});
    }
}

SetStationSpaceLocationCommand::SetStationSpaceLocationCommand(
    const PendaxOperations::StationLocationList& moves, TovikAppEngine& engine, const QString& text)
    : TovikUndoCommand(text, engine), m_targetSpaceId(Archive::INVALID_OBJECT)
{
    for (const PendaxOperations::StationLocation& move : moves) {
        const QPointF& at = move.location.position;
        if (Archive::findObject<Station>(move.objectId) && std::isfinite(at.x()) &&
            std::isfinite(at.y()))
            m_moves.push_back(move);
    }
}

SetStationSpaceLocationCommand::~SetStationSpaceLocationCommand() = default;

bool SetStationSpaceLocationCommand::prepare()
{
    return !m_moves.empty() && (m_targetSpaceId == Archive::INVALID_OBJECT ||
                                Archive::findObject<Space>(m_targetSpaceId));
}

void SetStationSpaceLocationCommand::doRedo()
{
    // A copy: a rolled-back first step must find the record as it was.
    recordOrSwap([this] {
        PendaxOperations::StationLocationList moves = m_moves;
        PendaxOperations::setStationLocations(moves);
    });
}

void SetStationSpaceLocationCommand::doUndo()
{
    recordOrSwap({});
}

void SetStationSpaceLocationCommand::afterCommit()
{
    keepCapturedEdits();
}
