#include "commands/create_background_element_command.h"

#include "commands/background_element_owner_list.h"

#include "appengine/usage_tracker.h"
#include "operations/background_element_operations.h"
#include "operations/capacity_checks.h"

#include "project/pendax_project_resource_manager.h"

#include "archive/object_ptr.h"

#include <QCoreApplication>

#include <stdexcept>

CreateBackgroundElementCommand::CreateBackgroundElementCommand(const BackgroundElement& element,
                                                               std::uint32_t ownerKind,
                                                               std::uint32_t ownerId,
                                                               QUndoCommand* parent)
    : RecordedEditCommand(QCoreApplication::translate("QObject", "Create Background"), parent),
      m_element(element), m_ownerKind(ownerKind), m_ownerId(ownerId),
      m_elementId(Archive::INVALID_OBJECT)
{
}

CreateBackgroundElementCommand::~CreateBackgroundElementCommand() = default;

bool CreateBackgroundElementCommand::prepare()
{
    return PendaxOperations::checkBackgroundElementCapacity(1);
}

void CreateBackgroundElementCommand::firstExecution()
{
    auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
        PendaxProjectResourceManager::fixedId);
    if (!resources)
        throw std::runtime_error("the project has no resource manager");
    m_elementId = PendaxOperations::createBackgroundElement();
    auto element = Archive::ObjectPtr<BackgroundElement>::edit(m_elementId);
    // The image comes through the swap, which takes its use; copied in here first, the swap
    // would give back a use the element never took.
    element->setScale(m_element.getScale());
    element->setPosition(m_element.getPosition());
    element->setCropRect(m_element.getCropRect());
    element->setFlags(m_element.getFlags());
    QUuid imageId = m_element.getImageId();
    QString path = m_element.getImageName();
    PendaxOperations::swapBackgroundImage(*element, imageId, path, *resources);

    if (auto list = BackgroundElementOwnerList::readCurrent(m_ownerKind, m_ownerId)) {
        list->push_back(m_elementId);
        BackgroundElementOwnerList::write(m_ownerKind, m_ownerId, *list);
    }
    UsageTracker::setBackgroundElementOwner(m_elementId, m_ownerKind, m_ownerId);
}

void CreateBackgroundElementCommand::onFailure()
{
    RecordedEditCommand::onFailure();
    if (state == 0)
        m_elementId = Archive::INVALID_OBJECT;
}
