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
    : TimelineElCommand(fadeOrReleaseText(fade), timeline, mergeKey, parent), m_pending(times),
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

void SetTimelineElFadeOrReleaseTimeCommand::doRedo()
{
    exchange();
}

void SetTimelineElFadeOrReleaseTimeCommand::doUndo()
{
    exchange();
}

void SetTimelineElFadeOrReleaseTimeCommand::exchange()
{
    const bool fade = m_fade;
    const Times changed = exchangeTimes(
        m_pending,
        [fade](const Timeline& timeline, std::uint32_t element) {
            return fade ? timeline.getElementFadeIn(element) : timeline.getElementRelease(element);
        },
        [fade](Timeline& timeline, std::uint32_t element, std::int32_t& time,
               TimelineBuilder::Operations& codes) {
            return fade ? timeline.setElementFadeIn(element, time, codes)
                        : timeline.setElementRelease(element, time, codes);
        });
    m_changed.clear();
    for (const auto& entry : changed)
        m_changed.insert(entry.first);
}

void SetTimelineElFadeOrReleaseTimeCommand::notify(TimelineElEditCallbackInterface& listener)
{
    listener.fadeOrReleaseTimesChanged(timelineId(), m_changed);
}
