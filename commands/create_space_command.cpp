#include "commands/create_space_command.h"

#include "commands/operations/scene_operations.h"

#include "appengine/next_space_colour.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "components/lx_engine/playback/space_sort_order.h"
#include "operations/capacity_checks.h"
#include "operations/fixture_cleaner.h"
#include "operations/space_geometry.h"
#include "operations/space_moves.h"
#include "operations/space_operations.h"

#include "model/fixture_instance.h"
#include "model/fixture_sampler_mapping.h"
#include "model/space.h"
#include "model/station.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr Archive::ArrayId createdSpaceArray = 45;
constexpr std::size_t spaceBits = 30;
constexpr std::size_t createInstanceBits = 4000;
constexpr std::size_t createFixtureBits = 2000;
constexpr int defaultFadeTimeMs = 2000;

// Parent steps from the space to the top of its tree (0 for the project space).
int parentSteps(std::uint32_t spaceId)
{
    return std::max(LxEngine::getSpaceDepth(spaceId) - 1, 0);
}

bool isFinite(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

CreateSpaceCommand::CreateSpaceCommand(std::uint32_t parentSpace, const QPointF& position,
                                       const QPolygonF& outline, TovikAppEngine& engine,
                                       QUndoCommand* parent)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Create Space"), engine, parent),
      m_parentSpace(parentSpace), m_position(position), m_outline(outline),
      m_enclosedSpaces(spaceBits), m_createdSpace(Archive::INVALID_OBJECT)
{
}

CreateSpaceCommand::~CreateSpaceCommand() = default;

bool CreateSpaceCommand::prepare()
{
    if (!isFinite(m_position) || m_outline.size() < 3 ||
        !std::all_of(m_outline.begin(), m_outline.end(), isFinite) ||
        !Archive::findObject<Space>(m_parentSpace))
        return false;
    if (!PendaxOperations::checkSpaceCapacity(1) || !PendaxOperations::checkPixelMatrixCapacity(1))
        return false;
    if (!depthAllows()) {
        PendaxOperations::showCapacityRefusal(
            QCoreApplication::translate("CreateSpaceCommand", "A space cannot be created here."),
            QCoreApplication::translate("CreateSpaceCommand",
                                        "The maximum allowed depth of the space hierarchy is %1.")
                .arg(maximumSpaceDepth));
        return false;
    }
    return true;
}

bool CreateSpaceCommand::depthAllows()
{
    if (parentSteps(m_parentSpace) >= maximumSpaceDepth)
        return false;
    m_enclosedSpaces =
        PendaxOperations::childSpacesInside(m_parentSpace, m_outline.translated(m_position));
    bitvector moving = UsageTracker::getSubSpacesOfSet(m_enclosedSpaces);
    moving.resize(std::max(moving.size(), m_enclosedSpaces.size()));
    bitvector enclosed = m_enclosedSpaces;
    enclosed.resize(moving.size());
    moving |= enclosed;
    for (auto id = moving.find_first(); id != bitvector::npos; id = moving.find_next(id)) {
        if (parentSteps(std::uint32_t(id)) >= maximumSpaceDepth)
            return false;
    }
    return true;
}

void CreateSpaceCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    create();
    captureEdits();
}

void CreateSpaceCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void CreateSpaceCommand::create()
{
    m_createdSpace = PendaxOperations::createSpace(m_position, m_outline, m_parentSpace);
    Archive::editObject<Space>(m_createdSpace)->setColour(nextSpaceColour(engine, m_parentSpace));

    std::vector<PendaxOperations::LocationChange> spaces;
    for (auto id = m_enclosedSpaces.find_first(); id != bitvector::npos;
         id = m_enclosedSpaces.find_next(id)) {
        const auto child = Archive::ConstObjectPtr<Space>::findCurrent(std::uint32_t(id));
        if (child)
            spaces.push_back(
                {std::uint32_t(id),
                 SpaceLocation(m_createdSpace, child->getLocation().position - m_position)});
    }
    PendaxOperations::swapSpaceLocations(spaces);

    const QPolygonF shape = m_outline.translated(m_position);
    takeInFixtureInstances(shape);
    takeInStations(shape);
    // The new space's matrix is laid out as every later edit of the space lays it out, so that
    // undoing those edits gives back the matrix the space was created with.
    FixtureSamplerMapping::updateForSpace(m_createdSpace, m_rebuilds);

    bool known = false;
    int fadeMs = engine.preferences().value(TovikPreferences::DefaultFadeTime).toInt(&known);
    if (!known)
        fadeMs = defaultFadeTimeMs;
    TovikOperations::createOffScene(m_createdSpace, fadeMs / 10);
}

void CreateSpaceCommand::takeInFixtureInstances(const QPolygonF& shape)
{
    bitvector candidates(createInstanceBits);
    const bitvector& placed = UsageTracker::getFixtureInstancesInSpace(m_parentSpace);
    std::map<std::uint32_t, QPointF> positions;
    for (auto id = placed.find_first(); id != bitvector::npos; id = placed.find_next(id)) {
        const auto instance = Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id);
        if (instance && shape.containsPoint(instance->getLocation().position, Qt::OddEvenFill)) {
            candidates.resize(std::max(candidates.size(), std::size_t(id) + 1));
            candidates.set(id);
            positions[std::uint32_t(id)] = instance->getLocation().position;
        }
    }
    // A fixture moves only with all of its instances.
    bitvector fixtures(createFixtureBits);
    std::vector<PendaxOperations::LocationChange> moves;
    for (const auto& [id, position] : positions) {
        const std::uint32_t fixture =
            Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id)->getFixtureId();
        bitvector all(createInstanceBits);
        UsageTracker::getInstancesOfFixture(fixture, all);
        all.resize(std::max(all.size(), candidates.size()));
        bitvector inside = candidates;
        inside.resize(all.size());
        if (!all.is_subset_of(inside))
            continue;
        moves.push_back({id, SpaceLocation(m_createdSpace, position - m_position)});
        if (fixture < fixtures.size())
            fixtures.set(fixture);
    }
    if (moves.empty())
        return;
    PendaxOperations::swapFixtureInstanceLocations(moves);
    PendaxOperations::FixtureCleaner cleaner;
    cleaner.removeFromSpaceGroups(fixtures, m_rebuilds);
    FixtureSamplerMapping::updateForSpace(m_parentSpace, m_rebuilds);
    PendaxOperations::collectSpaceTimelineOperations(m_parentSpace, m_rebuilds);
    PendaxOperations::collectSpaceTimelineOperations(m_createdSpace, m_rebuilds);
}

void CreateSpaceCommand::takeInStations(const QPolygonF& shape)
{
    const bitvector& placed = UsageTracker::getStationsInSpace(m_parentSpace);
    std::vector<PendaxOperations::LocationChange> moves;
    for (auto id = placed.find_first(); id != bitvector::npos; id = placed.find_next(id)) {
        const auto station = Archive::ConstObjectPtr<Station>::findCurrent(std::uint32_t(id));
        if (!station)
            continue;
        const QPointF position = station->getSpaceLocation().position;
        if (shape.containsPoint(position, Qt::OddEvenFill))
            moves.push_back(
                {std::uint32_t(id), SpaceLocation(m_createdSpace, position - m_position)});
    }
    if (!moves.empty())
        PendaxOperations::swapStationLocations(moves);
}

void CreateSpaceCommand::beforeExecute()
{
    TovikSelectionManager* selection = selectionManager();
    if (state != 1 || !selection || m_createdSpace == Archive::INVALID_OBJECT)
        return;
    selection->lock();
    if (selection->activeSpace() == m_createdSpace)
        selection->setActiveSpace(m_parentSpace);
    selection->selectSpace(m_createdSpace, SelectionManager::Deselect);
    selection->unlock();
}

void CreateSpaceCommand::afterCommit()
{
    keepCapturedEdits();
    if (state == 0) {
        if (TovikSelectionManager* selection = selectionManager())
            selection->selectSpace(m_createdSpace, SelectionManager::ClearAndSelect);
        bitvector created(spaceBits);
        if (m_createdSpace < created.size())
            created.set(m_createdSpace);
        postObjectCreated(createdSpaceArray, created);
    }
    queueRebuilds(m_rebuilds);
}

void CreateSpaceCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    // A failed first execution was rolled back: the space does not exist.
    if (state == 0) {
        m_createdSpace = Archive::INVALID_OBJECT;
        m_rebuilds.clear();
    }
}
