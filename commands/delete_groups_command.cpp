#include "commands/delete_groups_command.h"

#include "appengine/tovik_selection_manager.h"
#include "operations/station_page_operations.h"

#include "model/station.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/object_iterator.h"

#include <QCoreApplication>

namespace {

constexpr std::size_t groupDeletionStationBits = 100;

// Every station of the project; the page clean-up passes over those that are no touch stations.
bitvector allStations()
{
    bitvector stations(groupDeletionStationBits);
    Archive::ObjectIterator<Station> it;
    while (it.next())
        Zelkor::setBit(stations, it.id(), true);
    return stations;
}

} // namespace

DeleteGroupsCommand::DeleteGroupsCommand(const bitvector& groupIds, TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("DeleteGroupsCommand", "Delete groups"), engine),
      m_groupIds(groupIds), m_deletion(groupIds)
{
}

DeleteGroupsCommand::~DeleteGroupsCommand() = default;

bool DeleteGroupsCommand::prepare()
{
    return !m_deletion.isEmpty();
}

void DeleteGroupsCommand::doRedo()
{
    step();
}

void DeleteGroupsCommand::doUndo()
{
    step();
}

void DeleteGroupsCommand::step()
{
    recordOrSwap([this] { remove(); });
}

void DeleteGroupsCommand::remove()
{
    m_deletion.run(m_rebuilds);
    // Every group of the set, not only the deleted ones, leaves the stations' pages.
    PendaxOperations::removeGroupsFromStationPages(m_groupIds, allStations());
}

void DeleteGroupsCommand::beforeExecute()
{
    if (state == 1)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectGroups(m_groupIds, SelectionManager::Deselect);
}

void DeleteGroupsCommand::afterCommit()
{
    keepCapturedEdits();
    queueRebuilds(m_rebuilds);
}
