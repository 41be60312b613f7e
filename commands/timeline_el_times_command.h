// The base of the timeline element commands that set one time per element (start, end, fade
// or release): the pending times, written through the subclass's setter in ascending element
// number, and the elements whose time really changed. Redo and undo are one exchange: after an
// execution the pending map holds the times from before it, as the timeline adjusted them.
#pragma once

#include "commands/timeline_el_command.h"

class TimelineElTimesCommand : public TimelineElCommand
{
public:
    TimelineElTimesCommand(const QString& text, Archive::ObjectId timeline, const Times& times,
                           int mergeKey, QUndoCommand* parent);
    ~TimelineElTimesCommand() override;

    // The times the next execution writes.
    const Times& pendingTimes() const { return m_pending; }

protected:
    void doRedo() override;
    void doUndo() override;

    // The element's current time.
    virtual std::int32_t readTime(const Timeline& timeline, std::uint32_t element) const = 0;
    // Writes the time (which the timeline may adjust); whether the element changed.
    virtual bool writeTime(Timeline& timeline, std::uint32_t element, std::int32_t& time,
                           TimelineBuilder::Operations& codes) const = 0;

    // Element -> 1 for every element the last execution changed.
    const Times& changedElements() const { return m_changed; }

private:
    void exchange();

    Times m_pending;
    Times m_changed;
};
