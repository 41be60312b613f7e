#include "commands/set_day_in_day_of_week_tag_command.h"

#include "commands/tag_command_support.h"

#include "appengine/usage_tracker.h"

#include "model/days_of_week_tag.h"

#include <QCoreApplication>

SetDayInDayOfWeekTagCommand::SetDayInDayOfWeekTagCommand(std::uint32_t tagId, std::uint8_t weekday,
                                                         bool on, QUndoCommand* parent)
    : RecordedEditCommand(QCoreApplication::translate("QObject", "Set day"), parent),
      m_tagId(tagId), m_weekday(weekday), m_on(on)
{
}

SetDayInDayOfWeekTagCommand::~SetDayInDayOfWeekTagCommand() = default;

bool SetDayInDayOfWeekTagCommand::prepare()
{
    if (m_weekday >= DaysOfWeekTag::dayCount)
        return false;
    const auto tag = TagCommands::committedTag<DaysOfWeekTag>(m_tagId);
    return tag && tag->isDaySet(m_weekday) != m_on;
}

void SetDayInDayOfWeekTagCommand::firstExecution()
{
    const std::int32_t holder = UsageTracker::getDayOfWeekTag(m_weekday);
    TagCommands::editTag<DaysOfWeekTag>(m_tagId)->setDay(m_weekday, m_on);
    std::int32_t newHolder = -1;
    if (holder == std::int32_t(m_tagId)) {
        newHolder = m_on ? holder : -1;
    } else {
        if (holder >= 0 && TagCommands::committedTag<DaysOfWeekTag>(std::uint32_t(holder)))
            TagCommands::editTag<DaysOfWeekTag>(std::uint32_t(holder))->setDay(m_weekday, !m_on);
        newHolder = m_on ? std::int32_t(m_tagId) : holder;
    }
    UsageTracker::setDayOfWeekTag(newHolder, m_weekday);
    TagCommands::rebuildTagSetOfTag(m_tagId);
}
