#include "commands/delete_kinet_power_supplies_command.h"

#include "commands/kinet_power_supply_id_set.h"
#include "commands/universe_id_set.h"

#include "appengine/tovik_selection_manager.h"

#include "build/build_task.h"
#include "operations/kinet_power_supply_operations.h"
#include "operations/universe_operations.h"
#include "output/patch_cache.h"

#include "model/universe.h"

#include "archive/object_iterator.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>

DeleteKinetPowerSuppliesCommand::DeleteKinetPowerSuppliesCommand(TovikAppEngine& engine,
                                                                 const bitvector& supplyIds,
                                                                 QUndoCommand* parent)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Delete KiNET power supplies"),
                       engine, parent),
      m_supplies(supplyIds), m_universes(UniverseIdSet::capacity)
{
}

DeleteKinetPowerSuppliesCommand::DeleteKinetPowerSuppliesCommand(TovikAppEngine& engine,
                                                                 std::uint32_t supplyId,
                                                                 QUndoCommand* parent)
    : DeleteKinetPowerSuppliesCommand(
          engine,
          Zelkor::makeBitvector(
              supplyId == Archive::INVALID_OBJECT
                  ? KinetPowerSupplyIdSet::capacity
                  : std::max(KinetPowerSupplyIdSet::capacity, std::size_t(supplyId) + 1),
              supplyId),
          parent)
{
}

DeleteKinetPowerSuppliesCommand::~DeleteKinetPowerSuppliesCommand() = default;

bool DeleteKinetPowerSuppliesCommand::prepare()
{
    const bitvector given = m_supplies;
    for (const std::size_t id : Zelkor::setBitIds(given)) {
        if (!Archive::ConstObjectPtr<KinetPowerSupply>::find(Archive::ObjectId(id)))
            m_supplies.reset(id);
    }
    if (m_supplies.none())
        return false;
    Archive::ObjectIterator<Universe> universes;
    while (universes.next()) {
        const UniverseAddress& address = universes.get()->address();
        if (address.type() == OutputDriverType::Kinet &&
            Zelkor::testBit(m_supplies, address.value()))
            Zelkor::setBit(m_universes, universes.id(), true);
    }
    PendaxOperations::collectUniversePatchRecords(*PatchCache::instance(), m_universes, m_patch);
    return true;
}

void DeleteKinetPowerSuppliesCommand::beforeExecute()
{
    m_prioritiesBeforeStep = m_priorities;
    if (state == 1)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->select(UniverseIdSet::arrayId, m_universes, SelectionManager::Deselect);
}

void DeleteKinetPowerSuppliesCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state == 0) {
        PendaxOperations::unpatchFixtures(m_patch, &m_priorities, m_rebuilds);
        PendaxOperations::discardKinetPowerSupplies(m_supplies);
        PendaxOperations::discardUniverses(m_universes);
        captureEdits();
        return;
    }
    // The recorded versions remove the universes with their patch; taking the patch out
    // afterwards only collects the rebuilds (a universe edited first could not be replaced).
    swapEdits();
    PendaxOperations::unpatchFixtures(m_patch, nullptr, m_rebuilds);
}

void DeleteKinetPowerSuppliesCommand::doUndo()
{
    if (!stepRuns())
        return;
    swapEdits();
    PendaxOperations::patchFixtures(m_patch, &m_priorities, m_rebuilds);
}

void DeleteKinetPowerSuppliesCommand::afterCommit()
{
    keepCapturedEdits();
    const TimelineBuilder::OperationsMap& requests = m_rebuilds;
    queueRebuilds(requests);
}

void DeleteKinetPowerSuppliesCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    m_priorities = m_prioritiesBeforeStep;
}
