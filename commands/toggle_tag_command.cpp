#include "commands/toggle_tag_command.h"

#include "commands/tag_command_support.h"

#include "operations/tag_operations.h"

#include "model/taggable_object.h"

#include <QCoreApplication>

ToggleTagCommand::ToggleTagCommand(std::uint32_t arrayId, const bitvector& objectIds,
                                   std::uint32_t tagId, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("QObject", "Toggle tag"), parent),
      m_arrayId(arrayId), m_objectIds(objectIds), m_tagId(tagId)
{
}

ToggleTagCommand::~ToggleTagCommand() = default;

bool ToggleTagCommand::prepare()
{
    if (m_arrayId == Archive::INVALID_OBJECT || !TagCommands::committedTag<Tag>(m_tagId))
        return false;
    for (const std::size_t id : Zelkor::setBitIds(m_objectIds)) {
        const Archive::ConstObjectPtr<TaggableObject> object(
            Archive::findObject(m_arrayId, Archive::ObjectId(id)));
        if (object)
            return true;
    }
    return false;
}

void ToggleTagCommand::doRedo()
{
    toggle();
}

void ToggleTagCommand::doUndo()
{
    toggle();
}

void ToggleTagCommand::toggle()
{
    if (m_step.begin() != nullptr)
        TagOperations::toggleTagOnObjects(m_arrayId, m_objectIds, m_tagId);
}

void ToggleTagCommand::afterCommit()
{
    m_step.commit();
}

void ToggleTagCommand::onFailure()
{
    m_step.fail();
}

void ToggleTagCommand::afterExecute()
{
    m_step.finish();
}
