#include "commands/delete_spaces_command.h"

#include "commands/operations/fixture_creation_support.h"
#include "commands/operations/scene_operations.h"
#include "commands/space_group_deletion.h"

#include "appengine/space_editor_access.h"
#include "appengine/space_group_cache.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/fixture_cleaner.h"
#include "operations/fixture_deletion.h"
#include "operations/space_hierarchy.h"
#include "operations/space_operations.h"
#include "operations/station_operations.h"
#include "operations/station_page_operations.h"
#include "output/patch_cache.h"

#include "model/fixture_sampler_mapping.h"
#include "model/space.h"
#include "model/station.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

namespace {

constexpr std::size_t spaceDeletionSpaceBits = 30;
constexpr std::size_t spaceDeletionInstanceBits = 4000;
constexpr std::size_t spaceDeletionFixtureBits = 2000;
constexpr std::size_t spaceDeletionGroupBits = 1867;
constexpr std::size_t spaceDeletionSceneBits = 500;
constexpr std::size_t spaceDeletionStationBits = 100;

// a |= b, the result as wide as the wider.
void unite(bitvector& a, const bitvector& b)
{
    bitvector other = b;
    const std::size_t size = std::max(a.size(), other.size());
    a.resize(size);
    other.resize(size);
    a |= other;
}

std::uint32_t parentOf(std::uint32_t spaceId)
{
    const auto space = Archive::findObject<Space>(spaceId);
    return space ? space->getLocation().spaceId : Archive::INVALID_OBJECT;
}

bool isSet(const bitvector& bits, std::uint32_t id)
{
    return id < bits.size() && bits.test(id);
}

} // namespace

DeleteSpacesCommand::DeleteSpacesCommand(const bitvector& spaces, bool includeSubSpaces,
                                         TovikAppEngine& engine, QUndoCommand* parent)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Delete Spaces"), engine, parent),
      m_spaces(spaceDeletionSpaceBits), m_spaceToActivate(Archive::INVALID_OBJECT),
      m_survivingAncestors(spaceDeletionSpaceBits), m_instances(spaceDeletionInstanceBits),
      m_fixturesToDelete(spaceDeletionFixtureBits), m_patchedFixtures(spaceDeletionFixtureBits),
      m_groups(spaceDeletionGroupBits), m_scenes(spaceDeletionSceneBits),
      m_stations(spaceDeletionStationBits), m_stationsToUpdate(spaceDeletionStationBits)
{
    if (!includeSubSpaces)
        return;
    for (auto id = spaces.find_first(); id != bitvector::npos; id = spaces.find_next(id)) {
        if (id != Space::projectSpaceId && id < spaceDeletionSpaceBits &&
            Archive::findObject<Space>(std::uint32_t(id)))
            m_spaces.set(id);
    }
    unite(m_spaces, UsageTracker::getSubSpacesOfSet(m_spaces));
    m_spaces.resize(spaceDeletionSpaceBits);
    m_spaces.reset(Space::projectSpaceId);
    if (m_spaces.none())
        return;

    for (auto id = m_spaces.find_first(); id != bitvector::npos; id = m_spaces.find_next(id)) {
        const auto spaceId = std::uint32_t(id);
        unite(m_instances, UsageTracker::getFixtureInstancesInSpace(spaceId));
        unite(m_groups, engine.spaceGroupCache().groupsOfSpace(std::int32_t(spaceId)));
        unite(m_scenes, UsageTracker::getScenesInSpace(spaceId));
        unite(m_stations, UsageTracker::getStationsInSpace(spaceId));
        for (std::uint32_t up = parentOf(spaceId);
             up != Archive::INVALID_OBJECT && up < spaceDeletionSpaceBits && !m_spaces.test(up);
             up = parentOf(up))
            m_survivingAncestors.set(up);
    }
    if (const PatchCache* cache = PatchCache::instance()) {
        TovikOperations::splitPatchedFixtures(m_instances, *cache, m_patchedFixtures,
                                              m_fixturesToDelete);
    }

    m_spaceToActivate = PendaxOperations::lowestCommonSpace(m_spaces);
    while (isSet(m_spaces, m_spaceToActivate))
        m_spaceToActivate = parentOf(m_spaceToActivate);

    for (std::uint32_t id = 0; id < spaceDeletionStationBits; ++id) {
        if (!m_stations.test(id) && Archive::findObject<Station>(id))
            m_stationsToUpdate.set(id);
    }
}

DeleteSpacesCommand::~DeleteSpacesCommand() = default;

bool DeleteSpacesCommand::prepare()
{
    if (m_spaces.none())
        return false;
    SpaceEditorAccess::notifySpacesRemoved(engine, m_spaces);
    return true;
}

void DeleteSpacesCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    deleteContents();
    captureEdits();
}

void DeleteSpacesCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void DeleteSpacesCommand::deleteContents()
{
    PendaxOperations::FixtureDeletionUndoData deletion;
    PendaxOperations::deleteFixtures(deletion, m_fixturesToDelete, m_instances, m_rebuilds);
    PendaxOperations::FixtureCleaner cleaner;
    cleaner.removeFromScenesAndMatrices(m_patchedFixtures, m_rebuilds);
    cleaner.removeFromSpaceGroups(m_patchedFixtures, m_rebuilds);
    PendaxOperations::clearFixtureOrder(m_patchedFixtures);

    deleteSpaceGroups();
    TovikOperations::deleteScenes(m_scenes, m_rebuilds);
    PendaxOperations::removeStations(m_stations);
    PendaxOperations::removeSpacesFromStationPages(m_spaces, m_stationsToUpdate);
    PendaxOperations::deleteSpaces(m_spaces, m_rebuilds);

    bitvector remapped = PendaxOperations::expandSpaceMaskToAncestors(m_survivingAncestors);
    remapped.resize(FixtureSamplerMapping::spaceSetSize);
    FixtureSamplerMapping::updateForSpaces(remapped, m_rebuilds);
}

void DeleteSpacesCommand::deleteSpaceGroups()
{
    SpaceGroupDeletion deletion(m_groups);
    if (deletion.isEmpty())
        return;
    deletion.run(m_rebuilds);
    PendaxOperations::removeGroupsFromStationPages(deletion.groupIds(), m_stationsToUpdate);
}

void DeleteSpacesCommand::beforeExecute()
{
    TovikSelectionManager* selection = selectionManager();
    if (state == 1 || !selection)
        return;
    selection->lock();
    selection->selectSpaces(m_spaces, SelectionManager::Deselect);
    selection->selectFixtures(m_fixturesToDelete, SelectionManager::Deselect);
    selection->selectFixtureInstances(m_instances, SelectionManager::Deselect);
    selection->selectGroups(m_groups, SelectionManager::Deselect);
    selection->selectScenes(m_scenes, SelectionManager::Deselect);
    selection->selectStations(m_stations, SelectionManager::Deselect);
    if (isSet(m_spaces, selection->activeSpace()))
        selection->setActiveSpace(m_spaceToActivate);
    selection->unlock();
}

void DeleteSpacesCommand::afterCommit()
{
    keepCapturedEdits();
    queueRebuilds(m_rebuilds);
}
