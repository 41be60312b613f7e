#include "commands/set_tag_set_update_time_command.h"

#include "commands/tag_command_support.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/daily_update_tag_set.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include <QCoreApplication>

SetTagSetUpdateTimeCommand::SetTagSetUpdateTimeCommand(std::uint32_t tagSetId, const QTime& time,
                                                       QUndoCommand* parent)
    : RecordedEditCommand(QCoreApplication::translate("QObject", "Set tag set update time"),
                          parent),
      m_tagSetId(tagSetId), m_time(time)
{
}

SetTagSetUpdateTimeCommand::~SetTagSetUpdateTimeCommand() = default;

int SetTagSetUpdateTimeCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetTagSetUpdateTimeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* newer = dynamic_cast<const SetTagSetUpdateTimeCommand*>(other);
    if (newer == nullptr || newer->m_tagSetId != m_tagSetId || !absorbRecord(*newer))
        return false;
    m_time = newer->m_time;
    return true;
}

bool SetTagSetUpdateTimeCommand::prepare()
{
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(m_tagSetId);
    return tagSet &&
           (tagSet->type() == TagSet::Type::Season || tagSet->type() == TagSet::Type::TypeOfDay);
}

void SetTagSetUpdateTimeCommand::firstExecution()
{
    const Archive::ObjectPtr<DailyUpdateTagSet> tagSet(
        Archive::editObject(getArrayIdForType<TagSet>(), m_tagSetId));
    if (!tagSet)
        return;
    tagSet->setUpdateTime(m_time);
    TagCommands::rebuildTagSet(m_tagSetId);
}
