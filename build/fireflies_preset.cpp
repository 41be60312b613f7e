#include "build/fireflies_preset.h"

#include "build/element_frame_target.h"
#include "build/particle_frames.h"

#include "programming/presets/particle_configuration.h"

#include "model/programming/fireflies_params.h"
#include "model/programming/timeline_fragment.h"

#include <algorithm>

std::uint32_t FirefliesPreset::cycleLength(const TimelineFragment& element,
                                           const FirefliesParams& payload)
{
    std::int64_t cycle = payload.period.periodOrCount;
    if (!payload.period.periodMode) {
        const std::int64_t length = std::int64_t(element.end) - std::int64_t(element.start);
        cycle = length / std::max<std::int64_t>(payload.period.periodOrCount, 1);
    }
    return std::uint32_t(std::clamp<std::int64_t>(cycle, 1, 0xFFFFFFFFll));
}

int FirefliesPreset::rebuildFrameArray(const TimelineFragment& element,
                                       const std::atomic<bool>& cancel)
{
    const auto* payload = element.getTimelineEl().value.recordAs<FirefliesParams>();
    const TimelineBuilder::ElementFrameTarget target =
        TimelineBuilder::ElementFrameTarget::find(element);
    if (!payload || !target.isComplete())
        return -1;
    ParticleSystem parameters;
    PresetTemplates::makeFirefliesParticleSystem(QSize(target.width(), target.height()),
                                                 cycleLength(element, *payload), *payload,
                                                 parameters);
    return TimelineBuilder::renderParticleFrames(parameters, target.frameArrayId, *target.matrix,
                                                 cancel);
}
