#include "components/lx_engine/playback/schedule_playback_model.h"

#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"

#include "scheduling/event/event.h"
#include "scheduling/scheduling_event.h"

SchedulePlaybackModel::SchedulePlaybackModel(Scheduling::AstronomicalTimeSource* calculator,
                                             AbstractTagEngine& tagEngine, QObject* parent)
    : TovikSchedulingModel(calculator, parent), m_tagEngine(tagEngine)
{
}

SchedulePlaybackModel::~SchedulePlaybackModel() = default;

std::int32_t SchedulePlaybackModel::tagSetOfTag(std::uint32_t tagId)
{
    if (tagId >= AbstractTagEngine::tagCount)
        return -1;
    const int tagSetId = m_tagEngine.getTagSet(tagId);
    return tagSetId >= 0 && tagSetId < int(AbstractScheduleEngine::tagSetSlotCount) ? tagSetId : -1;
}

bool SchedulePlaybackModel::acceptsEvent(const Scheduling::Event& event)
{
    if (!TovikSchedulingModel::acceptsEvent(event))
        return false;
    return targetKindOf(event) != Tovik::SchedulingEvent::tagTarget ||
           tagSetOfTag(event.targetId()) != -1;
}
