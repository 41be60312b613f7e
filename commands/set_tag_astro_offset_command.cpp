#include "commands/set_tag_astro_offset_command.h"

#include "commands/tag_command_support.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/astro_or_actual_time_tag.h"

#include <QCoreApplication>

#include <cstdlib>

SetTagAstroOffsetCommand::SetTagAstroOffsetCommand(std::uint32_t tagId, int minutes,
                                                   QUndoCommand* parent)
    : RecordedEditCommand(QCoreApplication::translate("QObject", "Set astronomical offset"),
                          parent),
      m_tagId(tagId), m_minutes(minutes)
{
}

SetTagAstroOffsetCommand::~SetTagAstroOffsetCommand() = default;

int SetTagAstroOffsetCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetTagAstroOffsetCommand::mergeWith(const QUndoCommand* other)
{
    const auto* newer = dynamic_cast<const SetTagAstroOffsetCommand*>(other);
    if (newer == nullptr || newer->m_tagId != m_tagId || !absorbRecord(*newer))
        return false;
    m_minutes = newer->m_minutes;
    return true;
}

bool SetTagAstroOffsetCommand::prepare()
{
    // An offset the tag cannot take would make an empty step.
    if (std::abs(m_minutes) > AstroOrActualTimeTag::maxAstroOffset.count())
        return false;
    const auto tag = TagCommands::committedTag<AstroOrActualTimeTag>(m_tagId);
    return tag && tag->isAstronomical() && tag->getAstroOffset().count() != m_minutes;
}

void SetTagAstroOffsetCommand::firstExecution()
{
    TagCommands::editTag<AstroOrActualTimeTag>(m_tagId)->setAstroOffset(
        std::chrono::minutes(m_minutes));
    TagCommands::rebuildTagSetOfTag(m_tagId);
}
