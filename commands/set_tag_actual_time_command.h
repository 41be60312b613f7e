// Gives a time-of-day tag a fixed time ("Set actual time of tag") and rebuilds its set's events.
// Record and toggle: the first execution does the work, undo and redo swap recorded versions.
#pragma once

#include "commands/recorded_edit_command.h"

#include <QTime>

#include <cstdint>

class SetTagActualTimeCommand : public RecordedEditCommand
{
public:
    SetTagActualTimeCommand(std::uint32_t tagId, const QTime& time, QUndoCommand* parent = nullptr);
    ~SetTagActualTimeCommand() override;

    // False for an invalid time, another kind of tag or the tag's own time.
    bool prepare() override;

protected:
    void firstExecution() override;

private:
    std::uint32_t m_tagId;
    QTime m_time;
};
