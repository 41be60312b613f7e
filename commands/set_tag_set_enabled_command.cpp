#include "commands/set_tag_set_enabled_command.h"

#include "operations/tag_operations.h"

#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>

SetTagSetEnabledCommand::SetTagSetEnabledCommand(std::uint32_t tagSetId, bool enabled,
                                                 QUndoCommand* parent)
    : RecordedEditCommand(
          enabled ? QCoreApplication::translate("SetTagSetEnabledCommand", "Enable Tags")
                  : QCoreApplication::translate("SetTagSetEnabledCommand", "Disable Tags"),
          parent),
      m_tagSetId(tagSetId), m_enabled(enabled)
{
}

SetTagSetEnabledCommand::~SetTagSetEnabledCommand() = default;

bool SetTagSetEnabledCommand::prepare()
{
    return bool(Archive::ConstObjectPtr<TagSet>::find(m_tagSetId));
}

void SetTagSetEnabledCommand::firstExecution()
{
    TagOperations::setTagSetEnabled(m_tagSetId, m_enabled);
}
