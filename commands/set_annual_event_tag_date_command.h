// Sets the day and month of an annual tag ("Set annual event") and rebuilds its set's events.
// The date must exist in a leap year (29 February does). An edit merges with the one before on
// the same tag when exactly one of day and month differs between the two. Record and toggle: the
// first execution does the work, undo and redo swap recorded versions.
#pragma once

#include "commands/recorded_edit_command.h"

#include <cstdint>

class SetAnnualEventTagDateCommand : public RecordedEditCommand
{
public:
    // Month index 0 January to 11 December.
    SetAnnualEventTagDateCommand(std::uint32_t tagId, int day, int monthIndex,
                                 QUndoCommand* parent = nullptr);
    ~SetAnnualEventTagDateCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    // False for a date of no year, another kind of tag or the tag's own date.
    bool prepare() override;

protected:
    void firstExecution() override;

private:
    std::uint32_t m_tagId;
    int m_day;
    int m_monthIndex;
};
