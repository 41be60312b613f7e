#include "commands/set_tag_actual_time_command.h"

#include "commands/tag_command_support.h"

#include "model/astro_or_actual_time_tag.h"

#include <QCoreApplication>

SetTagActualTimeCommand::SetTagActualTimeCommand(std::uint32_t tagId, const QTime& time,
                                                 QUndoCommand* parent)
    : RecordedEditCommand(QCoreApplication::translate("QObject", "Set actual time of tag"), parent),
      m_tagId(tagId), m_time(time)
{
}

SetTagActualTimeCommand::~SetTagActualTimeCommand() = default;

bool SetTagActualTimeCommand::prepare()
{
    // An invalid time would change nothing and still make a step.
    if (!m_time.isValid())
        return false;
    const auto tag = TagCommands::committedTag<AstroOrActualTimeTag>(m_tagId);
    if (!tag)
        return false;
    const QTime current = tag->actualTime();
    return !current.isValid() || current.hour() != m_time.hour() ||
           current.minute() != m_time.minute();
}

void SetTagActualTimeCommand::firstExecution()
{
    TagCommands::editTag<AstroOrActualTimeTag>(m_tagId)->setActualTime(m_time);
    TagCommands::rebuildTagSetOfTag(m_tagId);
}
