// "Set Timeline Element Fade Time" or "Set Timeline Element Release Time": gives elements new
// fade (or release) times. The timeline turns a time above a day into 0 and shortens a release
// that would reach the next element on a shared row or the end; redo and undo exchange the
// stored times with the elements'. Fade and release edits never merge with each other.
#pragma once

#include "commands/timeline_el_command.h"

#include <set>

class SetTimelineElFadeOrReleaseTimeCommand : public TimelineElCommand
{
public:
    // times: element number -> the wanted time; fade picks the fade time, else the release.
    SetTimelineElFadeOrReleaseTimeCommand(Archive::ObjectId timeline, const Times& times, bool fade,
                                          int mergeKey, QUndoCommand* parent = nullptr);
    ~SetTimelineElFadeOrReleaseTimeCommand() override;

    int id() const override;
    bool isFade() const { return m_fade; }
    const Times& pendingTimes() const { return m_pending; }

protected:
    void doRedo() override;
    void doUndo() override;
    void notify(TimelineElEditCallbackInterface& listener) override;

private:
    void exchange();

    Times m_pending;
    std::set<std::uint32_t> m_changed;
    bool m_fade;
};
