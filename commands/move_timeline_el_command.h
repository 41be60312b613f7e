// "Move Timeline Element": moves elements to new starts keeping their durations. The timeline
// moves an element blocked by another listed element that has not moved yet after that one, so
// elements moved together never block each other; redo and undo exchange the starts.
#pragma once

#include "commands/timeline_el_command.h"

class MoveTimelineElCommand : public TimelineElCommand
{
public:
    // times: element number -> the wanted start.
    MoveTimelineElCommand(Archive::ObjectId timeline, const Times& times, int mergeKey,
                          QUndoCommand* parent = nullptr);
    ~MoveTimelineElCommand() override;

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
    std::int32_t m_earliestStart = 0;
    std::int32_t m_latestEnd = 0;
};
