#include "commands/create_kinet_power_supplies_command.h"

#include "commands/kinet_power_supply_id_set.h"
#include "commands/universe_id_set.h"

#include "appengine/tovik_selection_manager.h"

#include "commands/operations/tovik_capacity_checks.h"

#include "appengine/usage_tracker.h"
#include "operations/capacity_checks.h"
#include "operations/kinet_power_supply_operations.h"
#include "operations/universe_operations.h"

#include "model/universe_address.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>

#include <algorithm>

CreateKinetPowerSuppliesCommand::CreateKinetPowerSuppliesCommand(TovikAppEngine& engine,
                                                                 const KinetPowerSupplyType& type,
                                                                 int count, QUndoCommand* parent)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Create KiNET power supply"), engine,
                       parent),
      m_specs(std::size_t(std::max(count, 0)), KinetPowerSupplyRecord{type, QString(), 0}),
      m_createdSupplies(KinetPowerSupplyIdSet::capacity),
      m_createdUniverses(UniverseIdSet::capacity)
{
}

CreateKinetPowerSuppliesCommand::CreateKinetPowerSuppliesCommand(
    TovikAppEngine& engine, const std::set<KinetPowerSupplyRecord>& discovered,
    QUndoCommand* parent)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Add KiNET power supply"), engine,
                       parent),
      m_specs(discovered.begin(), discovered.end()),
      m_createdSupplies(KinetPowerSupplyIdSet::capacity),
      m_createdUniverses(UniverseIdSet::capacity)
{
}

CreateKinetPowerSuppliesCommand::~CreateKinetPowerSuppliesCommand() = default;

bool CreateKinetPowerSuppliesCommand::prepare()
{
    // Two supplies claiming one address would break the address records.
    m_specs.erase(std::remove_if(m_specs.begin(), m_specs.end(),
                                 [](const KinetPowerSupplyRecord& spec) {
                                     return UsageTracker::isKinetPowerSupplyAddressUsed(
                                         spec.ipAddress);
                                 }),
                  m_specs.end());
    if (m_specs.empty())
        return false;
    std::uint64_t ports = 0;
    for (const KinetPowerSupplyRecord& spec : m_specs)
        ports += spec.type.portCount;
    return PendaxOperations::checkKinetPowerSupplyCapacity(m_specs.size()) &&
           TovikOperations::checkUniverseCreationCapacity(OutputDriverType::Kinet, ports);
}

void CreateKinetPowerSuppliesCommand::create()
{
    for (const KinetPowerSupplyRecord& spec : m_specs) {
        const std::uint32_t supplyId = PendaxOperations::createKinetPowerSupplyFromRecord(spec, 0);
        Zelkor::setBit(m_createdSupplies, supplyId, true);
        for (std::uint32_t port = 0; port < spec.type.portCount; ++port) {
            const std::uint32_t universeId = PendaxOperations::createUniverse(
                0, UniverseAddress(OutputDriverType::Kinet, supplyId, std::uint16_t(port)));
            Zelkor::setBit(m_createdUniverses, universeId, true);
        }
    }
}

void CreateKinetPowerSuppliesCommand::beforeExecute()
{
    // An undo follows: the universes it removes must not stay selected.
    if (state != 1)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->select(UniverseIdSet::arrayId, m_createdUniverses, SelectionManager::Deselect);
}

void CreateKinetPowerSuppliesCommand::doRedo()
{
    recordOrSwap([this] { create(); });
}

void CreateKinetPowerSuppliesCommand::doUndo()
{
    recordOrSwap({});
}

void CreateKinetPowerSuppliesCommand::afterCommit()
{
    keepCapturedEdits();
}
