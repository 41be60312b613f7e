#include "components/lx_engine/playback/sequence_play_el.h"

#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/fixed_point.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/playback_base.h"

#include "model/param_range.h"
#include "model/parameter.h"
#include "model/programming/lkel.h"

#include "zelkor_core/assertions.h"

#include <algorithm>
#include <type_traits>

template <class Timer>
SequencePlayEl<Timer>::SequencePlayEl(PlaybackBase& playback, std::uint32_t id, Timer& timer,
                                      const LookSequence& sequence)
    : PlayElQdr(playback, id), FxTimingEl<Timer>(&timer), sequence(sequence)
{
    if constexpr (std::is_same_v<Timer, VideoTimer>)
        ++timer.users;
}

template <class Timer> SequencePlayEl<Timer>::~SequencePlayEl()
{
    if constexpr (std::is_same_v<Timer, VideoTimer>) {
        if (this->pTimer && this->pTimer->users > 0)
            --this->pTimer->users;
    }
}

template <class Timer>
void SequencePlayEl<Timer>::initialise(const Lkel& element, const PlayParam& parameter,
                                       const AddLookData& data)
{
    const std::uint32_t functionId = element.getParamIndex();
    values = sequence.find(functionId);
    if (!values || values->empty()) {
        // A broken invariant of the look: reported; the element then holds its start value.
        values = nullptr;
        reportError("Assert: 'pseq' is FALSE", 1518, "playback/playel_qdr");
    }
    param = &parameter;
    setTiming(functionId, parameter, data.time, data.elementFade, data.elementDelay,
              element.getXfadePath());
    adjustPathForFunction(element.getType(), functionId, data.fixture, data.intensityChange);
    if constexpr (std::is_same_v<Timer, VideoTimer>)
        this->setFxTiming(element, 0, 0);
    else
        this->lookup = &FxTimingEl<Timer>::flickerLookup;
    // The hold share is a 12-bit time field: 4095 holds the whole step.
    const std::int64_t holdTime =
        std::clamp<std::int64_t>(element.fxActiveMantissa(), 0, wholeStepHold);
    hold = std::int32_t(holdTime * fullFraction / wholeStepHold);
    const std::size_t count = values ? values->size() : 0;
    stepWidth = count >= 3 ? std::uint16_t(fullFraction / std::int64_t(count - 1) + 1)
                           : std::uint16_t(0xFFFF);
    if (element.getFxFlags() & 0x02)
        setFlag(FxReverse);
}

template <class Timer> std::uint16_t SequencePlayEl<Timer>::lookupVal(int position) const
{
    if (!values || values->empty())
        return startVal;
    const std::int64_t a = std::clamp<std::int64_t>(position, 0, fullFraction);
    const std::int64_t w = stepWidth;
    std::int64_t i = ((a * 65536) / w) >> 16;
    const std::int64_t r = a - i * w;
    std::int64_t s = (r * 65536) / w;
    const std::int64_t last = std::max<std::int64_t>(0, std::int64_t(values->size()) - 2);
    if (i > last) {
        // The end of the range (0xFFFF wide steps reach it early): the last pair's end, as three
        // or more values give there, not a jump back to the first value, which would snap a
        // two-value ramp held at its end back to its start.
        i = last;
        s = 0xFFFF;
    }
    const auto at = [this](std::int64_t index) {
        return std::clamp<std::int64_t>(std::int64_t((*values)[std::size_t(index)]), 0,
                                        fullFraction);
    };
    std::int64_t v = at(i);
    if (s > hold && std::size_t(i + 1) < values->size() && hold < fullFraction) {
        const std::int64_t x = ((s - hold) * 65536) / (fullFraction - hold);
        v += (x * (at(i + 1) - v) + 0x8000) >> 16;
    }
    const ParamRange* range = param && param->info ? param->info->defaultRange() : nullptr;
    return range ? range->valueOf(std::uint32_t(v)) : std::uint16_t(0);
}

template <class Timer> std::uint16_t SequencePlayEl<Timer>::calculateVal()
{
    const std::int64_t elapsed = std::int64_t(now()) - startTime;
    if (elapsed < 0)
        return startVal;
    const std::uint16_t b = lookupVal(this->fxPosition());
    std::uint16_t result = b;
    if (elapsed < fadeTime && getState() != Releasing) {
        const std::int64_t fraction = (elapsed * 65536) / fadeTime;
        result = std::uint16_t(
            std::clamp<std::int64_t>(pathMix(getPath(), startVal, b, fraction), 0, 0xFFFF));
    }
    trace("SequencePlayEl[%p]::calculateCurrent - result %x\n", static_cast<void*>(this),
          unsigned(result));
    return result;
}

template <class Timer> bool SequencePlayEl<Timer>::refreshNormal(PlayParamBase& parameter)
{
    if (parameter.owner != nullptr) {
        clearFlag(Contributed);
        return fadeTime != 0;
    }
    if (startOrWait(parameter, parameter.current, startVal) == StartStep::Waiting)
        return true;
    std::int32_t value = calculateVal();
    std::int32_t opaque = value;
    applyModifiers(parameter, value, opaque);
    claimChannel(parameter, value, opaque, nullptr);
    if (fadeTime != 0) {
        parameter.registerModifier(*this);
        return true;
    }
    return false;
}

template <class Timer> bool SequencePlayEl<Timer>::refreshReleasing(PlayParamBase& parameter)
{
    const std::int64_t elapsed = std::int64_t(now()) - startTime;
    if (elapsed < 0 || !hasFlag(Contributed) || elapsed >= fadeTime) {
        setState(Finished);
        return true;
    }
    if (parameter.owner == nullptr)
        parameter.registerModifier(*this);
    return true;
}

template class SequencePlayEl<VideoTimer>;
template class SequencePlayEl<FlickerResultHolder>;
