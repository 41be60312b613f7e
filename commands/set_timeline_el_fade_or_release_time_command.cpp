#include "commands/set_timeline_el_fade_or_release_time_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/programming/timeline.h"

#include <QCoreApplication>

namespace {

QString fadeOrReleaseText(bool fade)
{
    return fade ? QCoreApplication::translate("SetTimelineElFadeOrReleaseTimeCommand",
                                              "Set Timeline Element Fade Time")
                : QCoreApplication::translate("SetTimelineElFadeOrReleaseTimeCommand",
                                              "Set Timeline Element Release Time");
}

} // namespace

SetTimelineElFadeOrReleaseTimeCommand::SetTimelineElFadeOrReleaseTimeCommand(
    Archive::ObjectId timeline, const Times& times, bool fade, int mergeKey, QUndoCommand* parent)
    : TimelineElTimesCommand(fadeOrReleaseText(fade), timeline, times, mergeKey, parent),
      m_fade(fade)
{
}

SetTimelineElFadeOrReleaseTimeCommand::~SetTimelineElFadeOrReleaseTimeCommand() = default;

int SetTimelineElFadeOrReleaseTimeCommand::id() const
{
    static const int fadeId = nextUndoCommandId++;
    static const int releaseId = nextUndoCommandId++;
    return m_fade ? fadeId : releaseId;
}

std::int32_t SetTimelineElFadeOrReleaseTimeCommand::readTime(const Timeline& timeline,
                                                             std::uint32_t element) const
{
    return m_fade ? timeline.getElementFadeIn(element) : timeline.getElementRelease(element);
}

bool SetTimelineElFadeOrReleaseTimeCommand::writeTime(Timeline& timeline, std::uint32_t element,
                                                      std::int32_t& time,
                                                      TimelineBuilder::Operations& codes) const
{
    return m_fade ? timeline.setElementFadeIn(element, time, codes)
                  : timeline.setElementRelease(element, time, codes);
}

void SetTimelineElFadeOrReleaseTimeCommand::notify(TimelineElEditCallbackInterface& listener)
{
    std::set<std::uint32_t> changed;
    for (const auto& entry : changedElements())
        changed.insert(entry.first);
    listener.fadeOrReleaseTimesChanged(timelineId(), changed);
}
