// Sets the time of day at which a season or type-of-day tag set changes its tag ("Set tag set
// update time") and rebuilds the set's events. Successive edits of one set merge into one step.
// Record and toggle: the first execution does the work, undo and redo swap recorded versions.
#pragma once

#include "commands/recorded_edit_command.h"

#include <QTime>

#include <cstdint>

class SetTagSetUpdateTimeCommand : public RecordedEditCommand
{
public:
    SetTagSetUpdateTimeCommand(std::uint32_t tagSetId, const QTime& time,
                               QUndoCommand* parent = nullptr);
    ~SetTagSetUpdateTimeCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    // False unless the id names a season or type-of-day set.
    bool prepare() override;

protected:
    void firstExecution() override;

private:
    std::uint32_t m_tagSetId;
    QTime m_time;
};
