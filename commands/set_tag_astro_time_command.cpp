#include "commands/set_tag_astro_time_command.h"

#include "commands/tag_command_support.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/astro_or_actual_time_tag.h"

#include <QCoreApplication>

SetTagAstroTimeCommand::SetTagAstroTimeCommand(std::uint32_t tagId,
                                               const Scheduling::AstroTime& time,
                                               QUndoCommand* parent)
    : RecordedEditCommand(QCoreApplication::translate("QObject", "Set astronomical time"), parent),
      m_tagId(tagId), m_code(Scheduling::astronomicalEventFromAstroType(time.event)),
      // Integer division truncates toward zero: -90 s is -1 min.
      m_minutes(int(time.offset / 60))
{
}

SetTagAstroTimeCommand::~SetTagAstroTimeCommand() = default;

int SetTagAstroTimeCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetTagAstroTimeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* newer = dynamic_cast<const SetTagAstroTimeCommand*>(other);
    if (newer == nullptr || newer->m_tagId != m_tagId || !absorbRecord(*newer))
        return false;
    m_code = newer->m_code;
    m_minutes = newer->m_minutes;
    return true;
}

bool SetTagAstroTimeCommand::prepare()
{
    const auto tag = TagCommands::committedTag<AstroOrActualTimeTag>(m_tagId);
    return tag && (std::uint8_t(tag->getAstronomicalEvent()) != m_code ||
                   tag->getAstroOffset().count() != m_minutes);
}

void SetTagAstroTimeCommand::firstExecution()
{
    const auto tag = TagCommands::editTag<AstroOrActualTimeTag>(m_tagId);
    tag->setAstronomicalEvent(AstronomicalEvent(m_code));
    tag->setAstroOffset(std::chrono::minutes(m_minutes));
    TagCommands::rebuildTagSetOfTag(m_tagId);
}
