#include "commands/unpatch_fixtures_command.h"

#include "commands/operations/fixture_creation_support.h"

#include "appengine/tovik_selection_manager.h"
#include "operations/patch_operations.h"
#include "output/patch_cache.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>

UnpatchFixturesCommand::UnpatchFixturesCommand(const PatchRecordContainer& records,
                                               TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Unpatch Fixtures"), engine),
      m_records(records)
{
}

UnpatchFixturesCommand::~UnpatchFixturesCommand() = default;

bool UnpatchFixturesCommand::prepare()
{
    const PatchCache* cache = PatchCache::instance();
    if (m_records.empty() || !cache || !PendaxOperations::arePatchRecordsPresent(m_records))
        return false;
    m_orphans = TovikOperations::unplacedFixturesOfPatchRecords(m_records, *cache);
    return true;
}

void UnpatchFixturesCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    PendaxOperations::unpatchFixtures(m_records, nullptr, m_rebuilds);
    TovikOperations::deleteUnplacedFixtures(m_orphans, m_rebuilds);
    captureEdits();
}

void UnpatchFixturesCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void UnpatchFixturesCommand::beforeExecute()
{
    if (state == 1 || m_orphans.none())
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectFixtures(m_orphans, SelectionManager::Deselect);
}

void UnpatchFixturesCommand::afterCommit()
{
    keepCapturedEdits();
    queueRebuilds(m_rebuilds);
}
