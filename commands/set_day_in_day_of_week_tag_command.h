// Sets or clears one weekday of a days-of-week tag ("Set day"). A weekday belongs to at most one
// tag: setting it takes it from the tag that held it, clearing it from its holder gives it to
// no tag. The usage records follow and the set's events are rebuilt. Record and toggle: the
// first execution does the work, undo and redo swap recorded versions.
#pragma once

#include "commands/recorded_edit_command.h"

#include <cstdint>

class SetDayInDayOfWeekTagCommand : public RecordedEditCommand
{
public:
    // Weekday 0 Sunday to 6 Saturday.
    SetDayInDayOfWeekTagCommand(std::uint32_t tagId, std::uint8_t weekday, bool on,
                                QUndoCommand* parent = nullptr);
    ~SetDayInDayOfWeekTagCommand() override;

    // False for another kind of tag, a weekday beyond 6 or a day already as asked.
    bool prepare() override;

protected:
    void firstExecution() override;

private:
    std::uint32_t m_tagId;
    std::uint8_t m_weekday;
    bool m_on;
};
