// "Set Timeline Element Fade Time" or "Set Timeline Element Release Time": gives elements new
// fade (or release) times. The timeline turns a time above a day into 0 and shortens a release
// that would reach the next element on a shared row or the end. Fade and release edits never
// merge with each other.
#pragma once

#include "commands/timeline_el_times_command.h"

class SetTimelineElFadeOrReleaseTimeCommand : public TimelineElTimesCommand
{
public:
    // times: element number -> the wanted time; fade picks the fade time, else the release.
    SetTimelineElFadeOrReleaseTimeCommand(Archive::ObjectId timeline, const Times& times, bool fade,
                                          int mergeKey, QUndoCommand* parent = nullptr);
    ~SetTimelineElFadeOrReleaseTimeCommand() override;

    int id() const override;
    bool isFade() const { return m_fade; }

protected:
    std::int32_t readTime(const Timeline& timeline, std::uint32_t element) const override;
    bool writeTime(Timeline& timeline, std::uint32_t element, std::int32_t& time,
                   TimelineBuilder::Operations& codes) const override;
    void notify(TimelineElEditCallbackInterface& listener) override;

private:
    bool m_fade;
};
