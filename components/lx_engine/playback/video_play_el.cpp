#include "components/lx_engine/playback/video_play_el.h"

#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/fixed_point.h"
#include "components/lx_engine/playback/hue_table_play_param.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/playback_base.h"

#include "model/programming/lkel.h"

#include <algorithm>

namespace {

// An overridden element stops blending in once its share falls to about 1 %.
constexpr std::int64_t smallestOverriddenShare = 654;

} // namespace

std::uint16_t VideoPlayElBase::currentValue()
{
    if (isWaiting())
        return startVal;
    const std::uint16_t v = frameValue();
    if (fadeTime == 0) {
        fadeShare = 0x8000;
        return v;
    }
    const std::int64_t elapsed = std::int64_t(now()) - startTime;
    if (elapsed >= fadeTime) {
        fadeTime = 0;
        fadeShare = 0x8000;
        return v;
    }
    if (getState() == Releasing) {
        fadeShare = 0x8000;
        return v;
    }
    if (elapsed < 0)
        return startVal;
    const std::int64_t f = (elapsed * 65536) / fadeTime;
    fadeShare = std::uint16_t(f / 2);
    return std::uint16_t(std::clamp<std::int64_t>(pathMix(getPath(), startVal, v, f), 0, 0xFFFF));
}

bool VideoPlayElBase::refreshNormal(PlayParamBase& param)
{
    if (param.owner == nullptr) {
        overrideScale = 0x8000;
        // Recorded values are output values: a channel whose output goes through the dimmer
        // curve (a dimmable one, whatever its curve index) starts from its output.
        const bool fromOutput = isDmxRecord() && param.info != nullptr && param.info->colourScaled;
        if (startOrWait(param, fromOutput ? param.output : param.current, startVal) ==
            StartStep::Waiting)
            return true;
        std::int32_t value = currentValue();
        std::int32_t opaque = value;
        applyModifiers(param, value, opaque);
        claimChannel(param, value, opaque, this);
        // A hue-table channel takes a recorded value at full as its intensity.
        if (isDmxRecord() && dynamic_cast<HueTablePlayParam*>(&param) != nullptr)
            param.fxSum = is16Bit ? 0xFFFF : 255;
        if (fadeTime != 0)
            param.registerModifier(*this);
        return fadeTime != 0;
    }
    if (now() >= startTime && hasFlag(Contributed)) {
        std::int64_t t = fullFraction;
        std::int64_t o = std::int64_t(fadeShare) * 2;
        overriddenShares(param, t, o, overrideScale);
        if (o > smallestOverriddenShare) {
            const std::int64_t share = (o * t + 0x8000) >> 16;
            const auto mixed = std::uint16_t(
                std::clamp<std::int64_t>(pathMix(1, param.base, currentValue(), share), 0, 0xFFFF));
            param.base = mixed;
            param.opaqueBase = mixed;
            markContributed();
            if (fadeTime != 0)
                param.registerModifier(*this);
            return fadeTime != 0;
        }
    }
    clearFlag(Contributed);
    if (fadeTime == 0)
        return false;
    param.registerModifier(*this);
    return true;
}

bool VideoPlayElBase::refreshReleasing(PlayParamBase& param)
{
    if (param.delayedElement != nullptr && &param.delayedElement->playback == &playback &&
        param.owner == nullptr && param.modifierCount > 0) {
        startTime = now();
        fadeTime = 0;
        markContributed();
        param.base = currentValue();
        param.owner = &playback;
        return false;
    }
    const std::int64_t elapsed = std::int64_t(now()) - startTime;
    if (elapsed < 0 || !hasFlag(Contributed) || elapsed >= fadeTime) {
        setState(Finished);
        return true;
    }
    if (param.owner == nullptr)
        param.registerModifier(*this);
    return true;
}

VideoPlayEl::VideoPlayEl(PlaybackBase& playback, std::uint32_t id, bool sixteenBit,
                         VideoTimer& timer, FrameArrayReader::Handle frameArray)
    : VideoPlayElBase(playback, id), FxTimingEl<VideoTimer>(&timer), frames(std::move(frameArray))
{
    is16Bit = sixteenBit;
    overrideScale = 0x8000;
    fadeShare = 0;
    ++timer.users;
}

VideoPlayEl::~VideoPlayEl()
{
    if (pTimer && pTimer->users > 0)
        --pTimer->users;
}

void VideoPlayEl::initialise(const Lkel& element, const PlayParam& param, const AddLookData& data,
                             std::uint32_t frameChannel, int period)
{
    const std::uint32_t functionId = param.functionId;
    setTiming(functionId, param, data.time, data.elementFade, data.elementDelay,
              element.getXfadePath());
    adjustPathForFunction(element.getType(), functionId, data.fixture, data.intensityChange);
    channel = frameChannel;
    const std::uint8_t fxFlags = element.getFxFlags();
    if (period == -1)
        setVideoFxTiming(int(element.getFxPeriod()), (fxFlags & 0x02) != 0, (fxFlags & 0x04) != 0);
    else
        setVideoFxTiming(period, false, false);
    if (fxFlags & 0x02)
        setFlag(FxReverse);
}

int VideoPlayEl::clipPosition()
{
    // A reversed cycle starts at 0x10000: the clip's last frame, not a wrap to its first.
    return std::clamp(fxPosition(), 0, 0xFFFF);
}

std::uint16_t VideoPlayEl::frameValue()
{
    const std::uint8_t b = FrameArrayReader::valueAt(frames, channel, clipPosition());
    return is16Bit ? std::uint16_t(b * 257) : b;
}

DmxRecordPlayEl::~DmxRecordPlayEl() = default;

std::uint16_t DmxRecordPlayEl::frameValue()
{
    const int position = clipPosition();
    const std::uint8_t coarse = FrameArrayReader::valueAt(frames, channel, position);
    if (!is16Bit)
        return coarse;
    return std::uint16_t((coarse << 8) | FrameArrayReader::valueAt(frames, channel + 1, position));
}
