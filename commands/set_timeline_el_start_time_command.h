// "Set Timeline Element Start Time": gives elements new start times. The timeline adjusts each
// time to its grid and limits; redo and undo exchange the stored times with the elements', so the
// stored value after an undo is the start as the timeline adjusted it.
#pragma once

#include "commands/timeline_el_command.h"

class SetTimelineElStartTimeCommand : public TimelineElCommand
{
public:
    // times: element number -> the wanted start.
    SetTimelineElStartTimeCommand(Archive::ObjectId timeline, const Times& times, int mergeKey,
                                  QUndoCommand* parent = nullptr);
    ~SetTimelineElStartTimeCommand() override;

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
