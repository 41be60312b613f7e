#include "commands/delete_background_element_command.h"

#include "commands/background_element_owner_list.h"

#include "appengine/usage_tracker.h"
#include "operations/background_element_operations.h"

#include "project/pendax_project_resource_manager.h"

#include "model/background_element.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <algorithm>
#include <stdexcept>

DeleteBackgroundElementCommand::DeleteBackgroundElementCommand(const bitvector& elementIds,
                                                               QUndoCommand* parent)
    : RecordedEditCommand(tr("Delete Background"), parent), m_elementIds(elementIds)
{
}

DeleteBackgroundElementCommand::~DeleteBackgroundElementCommand() = default;

bool DeleteBackgroundElementCommand::prepare()
{
    for (auto bit = m_elementIds.find_first(); bit != bitvector::npos;
         bit = m_elementIds.find_next(bit))
        if (Archive::ConstObjectPtr<BackgroundElement>::find(Archive::ObjectId(bit)))
            return true;
    return false;
}

void DeleteBackgroundElementCommand::firstExecution()
{
    auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
        PendaxProjectResourceManager::fixedId);
    if (!resources)
        throw std::runtime_error("the project has no resource manager");
    for (auto bit = m_elementIds.find_first(); bit != bitvector::npos;
         bit = m_elementIds.find_next(bit)) {
        const auto id = std::uint32_t(bit);
        const BackgroundElementOwner owner = UsageTracker::getBackgroundElementOwner(id);
        // Gives back the image use, drops the owner record and removes the element.
        if (!PendaxOperations::deleteBackgroundElement(id, *resources))
            continue;
        auto list = BackgroundElementOwnerList::readCurrent(owner.ownerKind, owner.ownerId);
        if (!list)
            continue;
        list->erase(std::remove(list->begin(), list->end(), id), list->end());
        BackgroundElementOwnerList::write(owner.ownerKind, owner.ownerId, *list);
    }
}
