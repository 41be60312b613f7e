#include "commands/add_universe_command.h"

#include "commands/operations/tovik_capacity_checks.h"
#include "commands/project_controller.h"
#include "commands/universe_id_set.h"

#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/universe_operations.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>

#include <algorithm>
#include <set>

AddUniverseCommand::AddUniverseCommand(TovikAppEngine& engine,
                                       const std::vector<UniverseAddress>& addresses,
                                       QUndoCommand* parent)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "New Universe"), engine, parent),
      m_addresses(addresses)
{
}

AddUniverseCommand::~AddUniverseCommand() = default;

std::vector<std::uint32_t> AddUniverseCommand::createdUniverses() const
{
    std::vector<std::uint32_t> ids;
    ids.reserve(m_created.size());
    for (const Created& created : m_created)
        ids.push_back(created.universeId);
    return ids;
}

bool AddUniverseCommand::prepare()
{
    // A repeated address would make two universes at one address: only its first entry counts.
    std::set<UniverseAddress> seen;
    const auto taken = [&seen](const UniverseAddress& address) {
        return UsageTracker::isUniverseAddressUsed(ProjectController::id, address) ||
               !seen.insert(address).second;
    };
    m_addresses.erase(std::remove_if(m_addresses.begin(), m_addresses.end(), taken),
                      m_addresses.end());
    if (m_addresses.empty())
        return false;
    return TovikOperations::checkUniverseListCapacity(m_addresses);
}

void AddUniverseCommand::doRedo()
{
    if (state == 0) {
        for (const UniverseAddress& address : m_addresses) {
            const std::uint32_t id =
                PendaxOperations::createUniverse(std::int32_t(ProjectController::id), address);
            m_created.push_back(Created{id, RemovedUniverse()});
        }
        return;
    }
    for (Created& created : m_created) {
        PendaxOperations::restoreUniverse(created.removed);
        created.removed = RemovedUniverse();
    }
}

void AddUniverseCommand::doUndo()
{
    for (Created& created : m_created)
        created.removed = PendaxOperations::removeUniverse(created.universeId);
}

void AddUniverseCommand::beforeExecute()
{
    if (state != 1 || m_created.empty())
        return;
    TovikSelectionManager* selection = selectionManager();
    if (!selection)
        return;
    selection->select(UniverseIdSet::arrayId, UniverseIdSet::of(createdUniverses()),
                      SelectionManager::Deselect);
}

void AddUniverseCommand::afterCommit()
{
    if (state != 0)
        return;
    m_addresses.clear();
    if (TovikSelectionManager* selection = selectionManager(); selection && !m_created.empty())
        selection->select(UniverseIdSet::arrayId, m_created.front().universeId,
                          SelectionManager::ClearAndSelect);
}

void AddUniverseCommand::onFailure()
{
    // A failed first execution was rolled back: none of its universes exists.
    if (state == 0)
        m_created.clear();
}
