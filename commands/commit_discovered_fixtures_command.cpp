#include "commands/commit_discovered_fixtures_command.h"

#include "commands/operations/fixture_creation_support.h"
#include "commands/project_controller.h"

#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/capacity_checks.h"
#include "operations/fixture_model_operations.h"
#include "operations/fixture_objects.h"
#include "operations/group_operations.h"
#include "operations/patch_operations.h"
#include "output/patch_cache.h"
#include "project/fixture_library_access.h"

#include "model/fixture.h"
#include "model/fixture_model.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr Archive::ArrayId discoveredFixtureArray = 2;
constexpr Archive::ArrayId discoveredElementArray = 3;
constexpr Archive::ArrayId discoveredModelArray = 34;
constexpr std::size_t discoveredFixtureBits = 2000;

} // namespace

CommitDiscoveredFixturesCommand::CommitDiscoveredFixturesCommand(
    TovikAppEngine& engine, const UniverseAddress& universeKey,
    const DiscoveredFixtures& discovered, const PatchRecordContainer& replacedRecords)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Commit Discovered Fixtures"),
                       engine),
      m_universeId(UsageTracker::findUniverseByAddress(ProjectController::id, universeKey)),
      m_entries(discovered.entries()), m_channelMap(discovered.channelMap()),
      m_committedFixtureIds(discoveredFixtureBits), m_removedPatchRecords(replacedRecords),
      m_orphanedFixtureIds(discoveredFixtureBits)
{
}

CommitDiscoveredFixturesCommand::~CommitDiscoveredFixturesCommand() = default;

bool CommitDiscoveredFixturesCommand::prepare()
{
    // Nothing to create is still a step when it removes patch (a discovery that clears it).
    if ((m_entries.empty() && m_removedPatchRecords.empty()) || m_channelMap.clashes.any() ||
        m_universeId == Archive::INVALID_OBJECT)
        return false;
    const FixtureLibraryAccess* library = FixtureLibraryAccess::instance();
    for (const DiscoveredFixtures::Entry& entry : m_entries) {
        // A named fixture removed since the discovery is not re-patched.
        if (entry.fixtureId != Archive::INVALID_OBJECT &&
            !Archive::findObject<Fixture>(entry.fixtureId))
            return false;
        if (m_models.count(entry.modelKey))
            continue;
        ModelEntry model;
        model.projectId = UsageTracker::findFixtureModel(entry.modelKey);
        if (const auto project = Archive::findObject<FixtureModel>(model.projectId))
            model.model = project.get();
        else if (library)
            model.model = library->findFixtureModel(entry.modelKey);
        // A model neither the project nor the library knows would make a fixture without one.
        if (!model.model)
            return false;
        m_models.emplace(entry.modelKey, model);
    }
    if (const PatchCache* cache = PatchCache::instance())
        m_orphanedFixtureIds =
            TovikOperations::unplacedFixturesOfPatchRecords(m_removedPatchRecords, *cache);
    m_orphanedFixtureIds.resize(std::max(m_orphanedFixtureIds.size(), discoveredFixtureBits));
    for (const DiscoveredFixtures::Entry& entry : m_entries)
        if (entry.fixtureId < m_orphanedFixtureIds.size())
            m_orphanedFixtureIds.reset(entry.fixtureId);
    return checkCapacities();
}

bool CommitDiscoveredFixturesCommand::checkCapacities() const
{
    const std::int64_t newFixtures =
        std::count_if(m_entries.begin(), m_entries.end(),
                      [](const DiscoveredFixtures::Entry& entry) {
                          return entry.fixtureId == Archive::INVALID_OBJECT;
                      }) -
        std::int64_t(m_orphanedFixtureIds.count());
    if (newFixtures > 0 &&
        !PendaxOperations::checkCapacity(discoveredFixtureArray, std::uint64_t(newFixtures)))
        return false;
    std::uint64_t elements = 0;
    for (const DiscoveredFixtures::Entry& entry : m_entries)
        elements += m_models.at(entry.modelKey).model->elements().size();
    if (!PendaxOperations::checkCapacity(discoveredElementArray, elements))
        return false;
    boost::dynamic_bitset<> functions;
    std::uint64_t libraryModels = 0;
    for (const auto& [key, entry] : m_models) {
        if (entry.projectId != Archive::INVALID_OBJECT)
            continue;
        ++libraryModels;
        boost::dynamic_bitset<> missing = PendaxOperations::missingModelFunctions(*entry.model);
        if (missing.size() > functions.size())
            functions.resize(missing.size());
        missing.resize(functions.size());
        functions |= missing;
    }
    if (functions.any() && !PendaxOperations::checkFunctionCapacity(functions.count()))
        return false;
    if (libraryModels > 0 &&
        (!PendaxOperations::checkCapacity(discoveredModelArray, libraryModels) ||
         !PendaxOperations::checkGroupCapacity(libraryModels, true)))
        return false;
    return true;
}

void CommitDiscoveredFixturesCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    commitFirst();
    captureEdits();
}

void CommitDiscoveredFixturesCommand::commitFirst()
{
    PendaxOperations::unpatchFixtures(m_removedPatchRecords, nullptr, m_rebuilds);
    TovikOperations::deleteUnplacedFixtures(m_orphanedFixtureIds, m_rebuilds);
    if (const FixtureLibraryAccess* library = FixtureLibraryAccess::instance())
        for (const auto& [key, entry] : m_models)
            if (entry.projectId == Archive::INVALID_OBJECT)
                PendaxOperations::addFixtureModel(*library, *entry.model);
    for (const DiscoveredFixtures::Entry& entry : m_entries)
        if (!commitEntry(entry))
            break;
    PendaxOperations::patchFixtures(m_newPatchRecords, nullptr, m_rebuilds);
}

bool CommitDiscoveredFixturesCommand::commitEntry(const DiscoveredFixtures::Entry& entry)
{
    const std::uint32_t modelId = UsageTracker::findFixtureModel(entry.modelKey);
    const auto model = Archive::findCurrentObject<FixtureModel>(modelId);
    if (!model)
        return false;
    std::uint32_t fixtureId = entry.fixtureId;
    if (fixtureId == Archive::INVALID_OBJECT) {
        const std::int64_t number = UsageTracker::nextFreeId(discoveredFixtureArray, 0, true);
        if (number <= 0)
            return false;
        auto fixture = PendaxOperations::createFixture(modelId);
        fixtureId = fixture->id;
        PendaxOperations::setFixtureNumber(*fixture, std::uint32_t(number), true);
        fixture->setUserName(model->spec().displayName(true));
        for (const std::uint64_t key : entry.deviceKeys) {
            const std::uint32_t holder = UsageTracker::findFixtureByKey(key);
            if (holder != Archive::INVALID_OBJECT && holder != fixtureId)
                if (auto other = Archive::editObject<Fixture>(holder))
                    other->removeRdmUid(key);
            fixture->addRdmUid(key);
            UsageTracker::setFixtureKey(key, fixtureId);
        }
        PendaxOperations::addFixtureToDefaultGroup(*fixture, m_rebuilds);
    }
    m_newPatchRecords.addFixturePatch(fixtureId, entry.personality, m_universeId,
                                      std::uint16_t(entry.address));
    if (fixtureId >= m_committedFixtureIds.size())
        m_committedFixtureIds.resize(fixtureId + 1);
    m_committedFixtureIds.set(fixtureId);
    return true;
}

void CommitDiscoveredFixturesCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void CommitDiscoveredFixturesCommand::beforeExecute()
{
    TovikSelectionManager* selection = selectionManager();
    if (!selection)
        return;
    selection->lock();
    if (state == 1)
        selection->selectFixtures(m_committedFixtureIds, SelectionManager::Deselect);
    else
        selection->selectFixtures(m_orphanedFixtureIds, SelectionManager::Deselect);
    selection->unlock();
}

void CommitDiscoveredFixturesCommand::afterCommit()
{
    keepCapturedEdits();
    queueRebuilds(m_rebuilds);
}
