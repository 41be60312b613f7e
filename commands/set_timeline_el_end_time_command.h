// "Set Timeline Element End Time": gives elements new end times, adjusted by the timeline;
// redo and undo exchange the stored times with the elements'.
#pragma once

#include "commands/timeline_el_command.h"

class SetTimelineElEndTimeCommand : public TimelineElCommand
{
public:
    // times: element number -> the wanted end.
    SetTimelineElEndTimeCommand(Archive::ObjectId timeline, const Times& times, int mergeKey,
                                QUndoCommand* parent = nullptr);
    ~SetTimelineElEndTimeCommand() override;

    int id() const override;
    // The times the next execution writes.
    const Times& pendingTimes() const { return m_pending; }

protected:
    void doRedo() override;
    void doUndo() override;
    void notify(TimelineElEditCallbackInterface& listener) override;

private:
    void exchange();

    Times m_pending;
    Times m_changed;
};
