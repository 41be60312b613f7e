#include "commands/patch_fixtures_command.h"

#include "commands/operations/fixture_creation_support.h"

#include "appengine/tovik_selection_manager.h"
#include "operations/patch_operations.h"
#include "output/patch_cache.h"
#include "output/patch_usage_calculator.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>

#include <utility>

PatchFixturesCommand::PatchFixturesCommand(const PatchRecordContainer& newRecords,
                                           const PatchRecordContainer& replacedRecords,
                                           TovikAppEngine& engine, PatchedCallback onPatched)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Patch Fixtures"), engine),
      m_newRecords(newRecords), m_replacedRecords(replacedRecords),
      m_onPatched(std::move(onPatched))
{
}

PatchFixturesCommand::~PatchFixturesCommand() = default;

bool PatchFixturesCommand::prepare()
{
    const PatchCache* cache = PatchCache::instance();
    if (m_newRecords.empty() || !cache ||
        !PendaxOperations::arePatchRecordsPresent(m_replacedRecords) ||
        !PendaxOperations::arePatchTargetsPresent(m_newRecords))
        return false;
    m_orphans = TovikOperations::unplacedFixturesOfPatchRecords(m_replacedRecords, *cache);
    // A fixture patched again by this edit keeps its place in the project.
    for (const PatchRecordContainer::Entry& entry : m_newRecords)
        if (entry.isFixtureEntry() && entry.fixtureId < m_orphans.size())
            m_orphans.reset(entry.fixtureId);
    return checkPatchCapacity(m_replacedRecords, [this](PatchUsageCalculator& usage) {
        usage.addContainer(m_newRecords);
    });
}

void PatchFixturesCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    PendaxOperations::unpatchFixtures(m_replacedRecords, nullptr, m_rebuilds);
    TovikOperations::deleteUnplacedFixtures(m_orphans, m_rebuilds);
    PendaxOperations::patchFixtures(m_newRecords, nullptr, m_rebuilds);
    captureEdits();
}

void PatchFixturesCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void PatchFixturesCommand::beforeExecute()
{
    if (state == 1 || m_orphans.none())
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectFixtures(m_orphans, SelectionManager::Deselect);
}

void PatchFixturesCommand::afterCommit()
{
    keepCapturedEdits();
    // The painter's callback is optional: without one the commit is all there is to it.
    if (state == 0 && m_onPatched)
        m_onPatched(m_newRecords);
    queueRebuilds(m_rebuilds);
}
