#include "commands/create_and_patch_fixtures_command.h"

#include "commands/operations/fixture_creation_support.h"

#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/capacity_checks.h"
#include "operations/fixture_objects.h"
#include "operations/group_operations.h"
#include "operations/patch_operations.h"
#include "output/patch_cache.h"
#include "output/patch_usage_calculator.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/universe.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <utility>

namespace {

constexpr Archive::ArrayId patchedFixtureArray = 2;
constexpr Archive::ArrayId patchedElementArray = 3;
constexpr std::size_t patchedFixtureBits = 2000;

} // namespace

CreateAndPatchFixturesCommand::CreateAndPatchFixturesCommand(
    const FixtureModelKey& modelKey, std::uint64_t count, std::uint32_t universeId,
    std::uint16_t startAddress, const PatchRecordContainer& replacedRecords, TovikAppEngine& engine,
    PatchedCallback onPatched)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Patch Fixtures"), engine),
      m_modelKey(modelKey), m_modelId(UsageTracker::findFixtureModel(modelKey)), m_count(count),
      m_universeId(universeId), m_nextAddress(startAddress), m_created(patchedFixtureBits),
      m_orphans(patchedFixtureBits), m_replacedRecords(replacedRecords),
      m_onPatched(std::move(onPatched))
{
}

CreateAndPatchFixturesCommand::~CreateAndPatchFixturesCommand() = default;

bool CreateAndPatchFixturesCommand::prepare()
{
    m_modelId = UsageTracker::findFixtureModel(m_modelKey);
    const PatchCache* cache = PatchCache::instance();
    if (m_count == 0 || !cache || !Archive::findObject<FixtureModel>(m_modelId) ||
        !Archive::findObject<Universe>(m_universeId) ||
        !PendaxOperations::arePatchRecordsPresent(m_replacedRecords))
        return false;
    m_orphans = TovikOperations::unplacedFixturesOfPatchRecords(m_replacedRecords, *cache);
    return checkCapacities();
}

bool CreateAndPatchFixturesCommand::checkCapacities() const
{
    const auto model = Archive::findObject<FixtureModel>(m_modelId);
    const std::uint64_t orphans = m_orphans.count();
    // Deleted orphans hold their ids until the step commits, so the new fixtures also need ids
    // of their own.
    if (!PendaxOperations::checkCapacity(patchedFixtureArray,
                                         m_count > orphans ? m_count - orphans : 0) ||
        !PendaxOperations::checkCapacity(patchedFixtureArray, m_count) ||
        !PendaxOperations::checkCapacity(patchedElementArray, m_count * model->elements().size()))
        return false;
    if (UsageTracker::findModelGroup(m_modelKey) == Archive::INVALID_OBJECT &&
        !PendaxOperations::checkGroupCapacity(1, true))
        return false;
    return checkPatchCapacity(m_replacedRecords, [this](PatchUsageCalculator& usage) {
        usage.addFixtureModel(m_modelId, std::uint32_t(m_count));
    });
}

void CreateAndPatchFixturesCommand::doRedo()
{
    if (!stepRuns() || m_inert)
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    PendaxOperations::unpatchFixtures(m_replacedRecords, nullptr, m_rebuilds);
    TovikOperations::deleteUnplacedFixtures(m_orphans, m_rebuilds);
    createFixtures();
    PendaxOperations::patchFixtures(m_newRecords, nullptr, m_rebuilds);
    captureEdits();
}

// Each fixture takes the next free number after the one before it and is patched where the one
// before it ends, block by block of its model's patch groups.
void CreateAndPatchFixturesCommand::createFixtures()
{
    const auto model = Archive::findCurrentObject<FixtureModel>(m_modelId);
    if (!model)
        return;
    const QString name = model->spec().displayName(false);
    for (std::uint64_t i = 0; i < m_count; ++i) {
        const std::int64_t number =
            UsageTracker::nextFreeId(patchedFixtureArray, m_lastNumber, true);
        if (number <= 0)
            break;
        m_lastNumber = std::uint32_t(number);
        auto fixture = PendaxOperations::createFixture(m_modelId);
        PendaxOperations::setFixtureNumber(*fixture, m_lastNumber, true);
        fixture->setUserName(name);
        PendaxOperations::addFixtureToDefaultGroup(*fixture, m_rebuilds);
        m_created.set(fixture->id);
        for (const auto& [group, channels] : model->patchGroupFootprint()) {
            m_newRecords.addFixturePatch(fixture->id, group, m_universeId, m_nextAddress);
            m_nextAddress = std::uint16_t(m_nextAddress + channels);
        }
    }
}

void CreateAndPatchFixturesCommand::doUndo()
{
    if (stepRuns() && !m_inert)
        swapEdits();
}

void CreateAndPatchFixturesCommand::beforeExecute()
{
    if (m_inert)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectFixtures(state == 1 ? m_created : m_orphans, SelectionManager::Deselect);
}

void CreateAndPatchFixturesCommand::afterCommit()
{
    keepCapturedEdits();
    if (state == 0 && m_created.any()) {
        if (TovikSelectionManager* selection = selectionManager())
            selection->selectFixtures(m_created, SelectionManager::ClearAndSelect);
        postObjectCreated(patchedFixtureArray, m_created);
    }
    // The painter's callback is optional: without one the commit is all there is to it.
    if (state == 0 && m_onPatched)
        m_onPatched(m_newRecords);
    queueRebuilds(m_rebuilds);
}

void CreateAndPatchFixturesCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    if (state == 0) {
        m_created.reset();
        m_newRecords.clear();
        m_inert = true;
    }
}
