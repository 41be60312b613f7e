#include "commands/set_tag_astronomical_event_command.h"

#include "commands/tag_command_support.h"

#include "model/astro_or_actual_time_tag.h"

#include <QCoreApplication>

namespace {
constexpr std::uint8_t lastEventCode = 6;
}

SetTagAstronomicalEventCommand::SetTagAstronomicalEventCommand(std::uint32_t tagId,
                                                               std::uint8_t code,
                                                               QUndoCommand* parent)
    : RecordedEditCommand(QCoreApplication::translate("QObject", "Set astronomical time"), parent),
      m_tagId(tagId), m_code(code)
{
}

SetTagAstronomicalEventCommand::~SetTagAstronomicalEventCommand() = default;

bool SetTagAstronomicalEventCommand::prepare()
{
    const auto tag = TagCommands::committedTag<AstroOrActualTimeTag>(m_tagId);
    return tag && m_code <= lastEventCode && std::uint8_t(tag->getAstronomicalEvent()) != m_code;
}

void SetTagAstronomicalEventCommand::firstExecution()
{
    TagCommands::editTag<AstroOrActualTimeTag>(m_tagId)->setAstronomicalEvent(
        AstronomicalEvent(m_code));
    TagCommands::rebuildTagSetOfTag(m_tagId);
}
