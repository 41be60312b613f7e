#include "programming/presets/chase_preset.h"

#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"
#include "programming/presets/waveform_effects.h"

#include "model/programming/chase_params.h"
#include "model/programming/timeline_fragment.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr std::uint8_t chaseReverseOrder = 1;

} // namespace

bool ChasePreset::init(State& state, const TimelineFragment& element,
                       TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    const ChaseParams* payload = element.getTimelineEl().value.recordAs<ChaseParams>();
    if (payload == nullptr || payload->colours.empty())
        return false;
    state = State();
    state.layer = elementLayer(element.getTimelineEl());
    state.cycle =
        cycleLength(payload->period.periodMode, std::int32_t(payload->period.periodOrCount),
                    elementDuration(element));
    // The record's mode is the step order.
    const ChaseSteps steps =
        addChaseSteps(payload->colours, payload->mode, state.cycle, payload->fadeTime, builder);
    state.sequence = steps.sequence;
    state.active = steps.active;
    state.spreadMode = std::uint16_t(payload->value1);
    state.backwards = payload->direction == 1;
    state.reverse = payload->mode == chaseReverseOrder;
    return true;
}

void ChasePreset::emitTarget(const State& state, std::uint32_t phase, std::uint32_t phaseCount,
                             std::uint32_t targetId, const FixtureModelElement& target,
                             std::uint32_t precedence, std::int32_t durationMs,
                             std::int32_t fadeTime, std::int32_t delayTime,
                             TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    Lkel lkel = startLkel(targetId, precedence, state.layer, fadeTime, delayTime);
    lkel.setType(LKEL_SEQUENCE_REF);
    lkel.setValue(std::uint16_t(state.sequence));
    // Only the spread offset is used: every target holds each step for the same share.
    const std::int32_t offset =
        spreadTiming(state.spreadMode, state.cycle, phase, phaseCount, fullPart).offset;
    lkel.setFxTiming(state.cycle, state.backwards ? offset : state.cycle - offset, state.active);
    if (state.reverse)
        lkel.setFxFlags(ReverseFlag);
    emitSequenceParts(lkel, target, durationMs, builder);
}

QPixmap ChasePreset::icon(const ChaseParams& payload, int width, int height)
{
    QPixmap pixmap(std::max(width, 0), std::max(height, 0));
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PresetTemplates::paintStepsIcon(payload.colours, payload.mode, painter, width, height);
    return pixmap;
}
