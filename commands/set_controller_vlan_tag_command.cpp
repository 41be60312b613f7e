#include "commands/set_controller_vlan_tag_command.h"

#include "commands/project_controller.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

namespace {

constexpr std::uint32_t primarySlot = 0;

} // namespace

SetControllerVlanTagCommand::SetControllerVlanTagCommand(int tag, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("QObject", "Set VLAN Tag"), parent), m_value(tag)
{
}

SetControllerVlanTagCommand::~SetControllerVlanTagCommand() = default;

bool SetControllerVlanTagCommand::prepare()
{
    const auto controller = Archive::ConstObjectPtr<Controller>::find(ProjectController::id);
    return controller && std::uint32_t(controller->vlanTag(primarySlot)) != std::uint32_t(m_value);
}

int SetControllerVlanTagCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetControllerVlanTagCommand::mergeWith(const QUndoCommand* other)
{
    // The newer edit has already written its tag; this command keeps the tag from before the
    // first edit for its undo.
    return other->id() == id();
}

void SetControllerVlanTagCommand::doRedo()
{
    swap();
}

void SetControllerVlanTagCommand::doUndo()
{
    swap();
}

void SetControllerVlanTagCommand::swap()
{
    auto controller = Archive::ObjectPtr<Controller>::edit(ProjectController::id);
    if (!controller)
        return;
    const int previous = controller->vlanTag(primarySlot);
    controller->setVlanTag(primarySlot, std::uint16_t(m_value));
    m_value = previous;
}
