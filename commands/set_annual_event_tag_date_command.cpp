#include "commands/set_annual_event_tag_date_command.h"

#include "commands/tag_command_support.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/annual_event_tag.h"

#include <QCoreApplication>
#include <QDate>

namespace {
// A leap year: every date of any year exists in it.
constexpr int anyLeapYear = 2000;
} // namespace

SetAnnualEventTagDateCommand::SetAnnualEventTagDateCommand(std::uint32_t tagId, int day,
                                                           int monthIndex, QUndoCommand* parent)
    : RecordedEditCommand(QCoreApplication::translate("QObject", "Set annual event"), parent),
      m_tagId(tagId), m_day(day), m_monthIndex(monthIndex)
{
}

SetAnnualEventTagDateCommand::~SetAnnualEventTagDateCommand() = default;

int SetAnnualEventTagDateCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetAnnualEventTagDateCommand::mergeWith(const QUndoCommand* other)
{
    const auto* newer = dynamic_cast<const SetAnnualEventTagDateCommand*>(other);
    if (newer == nullptr || newer->m_tagId != m_tagId)
        return false;
    const bool dayDiffers = newer->m_day != m_day;
    const bool monthDiffers = newer->m_monthIndex != m_monthIndex;
    if (dayDiffers == monthDiffers || !absorbRecord(*newer))
        return false;
    m_day = newer->m_day;
    m_monthIndex = newer->m_monthIndex;
    return true;
}

bool SetAnnualEventTagDateCommand::prepare()
{
    if (!QDate::isValid(anyLeapYear, m_monthIndex + 1, m_day) || m_monthIndex < 0)
        return false;
    const auto tag = TagCommands::committedTag<AnnualEventTag>(m_tagId);
    return tag && (tag->day() != m_day || tag->monthIndex() != m_monthIndex);
}

void SetAnnualEventTagDateCommand::firstExecution()
{
    TagCommands::editTag<AnnualEventTag>(m_tagId)->setDate(std::uint8_t(m_day),
                                                           std::uint8_t(m_monthIndex + 1));
    TagCommands::rebuildTagSetOfTag(m_tagId);
}
