#include "commands/set_space_shape_command.h"

#include "commands/set_space_position_command.h"

#include "build/build_task.h"

#include "operations/space_geometry.h"
#include "operations/space_moves.h"
#include "operations/space_operations.h"

#include "appengine/usage_tracker.h"

#include "model/fixture_instance.h"
#include "model/fixture_sampler_mapping.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/station.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr double cornerTolerance = 1e-12;

bool hasOnlyFinitePoints(const QPolygonF& outline)
{
    return std::all_of(outline.begin(), outline.end(), [](const QPointF& point) {
        return std::isfinite(point.x()) && std::isfinite(point.y());
    });
}

bool sameOutline(const QPolygonF& outline, const std::vector<QPointF>& current)
{
    return outline.size() == int(current.size()) &&
           std::equal(outline.begin(), outline.end(), current.begin());
}

QPolygonF withoutRepeatedPoints(const QPolygonF& outline)
{
    QPolygonF reduced;
    for (const QPointF& point : outline) {
        if (reduced.isEmpty() || reduced.back() != point)
            reduced << point;
    }
    return reduced;
}

// Enters every object of the set with its committed position minus the shift, once.
template <class T, class Location>
void enterShifted(const bitvector& ids, const QPointF& shift,
                  std::map<std::uint32_t, QPointF>& positions, Location location)
{
    for (auto id = ids.find_first(); id != bitvector::npos; id = ids.find_next(id)) {
        if (positions.count(std::uint32_t(id)) != 0)
            continue;
        if (const auto object = Archive::findObject<T>(Archive::ObjectId(id)))
            positions[std::uint32_t(id)] = location(*object).position - shift;
    }
}

} // namespace

SetSpaceShapeCommand::SetSpaceShapeCommand(const Outlines& outlines, const Positions& positions,
                                           const QString& text, QUndoCommand* parent)
    : ArchiveCommand(text, parent), m_outlines(outlines), m_spacePositions(positions)
{
}

SetSpaceShapeCommand::~SetSpaceShapeCommand() = default;

void SetSpaceShapeCommand::dropUnusableOutlines()
{
    for (auto entry = m_outlines.begin(); entry != m_outlines.end();) {
        const auto space = Archive::findObject<Space>(entry->first);
        if (!space || entry->second.size() < 3 || !hasOnlyFinitePoints(entry->second) ||
            sameOutline(entry->second, space->getOutline()))
            entry = m_outlines.erase(entry);
        else
            ++entry;
    }
}

void SetSpaceShapeCommand::moveOriginToCorner(std::uint32_t spaceId, QPolygonF& outline)
{
    const QPointF corner = outline.boundingRect().topLeft();
    if (std::fabs(corner.x()) <= cornerTolerance && std::fabs(corner.y()) <= cornerTolerance)
        return;
    outline.translate(-corner);
    const auto committedPosition = [](std::uint32_t id) {
        const auto space = Archive::findObject<Space>(id);
        return space ? space->getLocation().position : QPointF();
    };
    auto own = m_spacePositions.find(spaceId);
    if (own == m_spacePositions.end())
        own = m_spacePositions.emplace(spaceId, committedPosition(spaceId)).first;
    own->second += corner;
    const bitvector children = UsageTracker::getSubSpaces(spaceId, {0, false});
    for (auto id = children.find_first(); id != bitvector::npos; id = children.find_next(id)) {
        auto child = m_spacePositions.find(std::uint32_t(id));
        if (child == m_spacePositions.end())
            child = m_spacePositions.emplace(std::uint32_t(id), committedPosition(id)).first;
        child->second -= corner;
    }
    enterShifted<FixtureInstance>(
        UsageTracker::getFixtureInstancesInSpace(spaceId), corner, m_instancePositions,
        [](const FixtureInstance& instance) { return instance.getLocation(); });
    enterShifted<Scene>(UsageTracker::getScenesInSpace(spaceId), corner, m_scenePositions,
                        [](const Scene& scene) { return scene.location(); });
    enterShifted<Station>(UsageTracker::getStationsInSpace(spaceId), corner, m_stationPositions,
                          [](const Station& station) { return station.getSpaceLocation(); });
}

bool SetSpaceShapeCommand::prepare()
{
    dropUnusableOutlines();
    for (auto& [id, outline] : m_outlines) {
        moveOriginToCorner(id, outline);
        outline = withoutRepeatedPoints(outline);
    }
    SetSpacePositionCommand::dropUnchangedPositions(m_spacePositions);
    return !m_outlines.empty() || !m_spacePositions.empty();
}

void SetSpaceShapeCommand::doRedo()
{
    exchange();
}

void SetSpaceShapeCommand::doUndo()
{
    exchange();
}

void SetSpaceShapeCommand::exchange()
{
    PendaxOperations::swapFixtureInstancePositions(m_instancePositions);
    PendaxOperations::swapScenePositions(m_scenePositions);
    PendaxOperations::swapSpacePositions(m_spacePositions);
    PendaxOperations::swapStationPositions(m_stationPositions);
    for (auto& [id, outline] : m_outlines) {
        auto space = Archive::editObject<Space>(id);
        const QPolygonF kept = PendaxOperations::spacePolygon(*space);
        PendaxOperations::copySpaceOutline(*space, outline);
        outline = kept;
        FixtureSamplerMapping::updateForSpace(id, m_rebuilds);
    }
}

void SetSpaceShapeCommand::afterCommit()
{
    BuildTask::queueRebuilds(m_rebuilds);
    m_rebuilds.clear();
}
