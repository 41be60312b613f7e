#include "components/lx_engine/playback/ltp_play_el.h"

#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/fixed_point.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/play_param_walk.h"
#include "components/lx_engine/playback/playback_base.h"

#include "model/parameter.h"
#include "model/programming/lkel.h"

#include <algorithm>

namespace {

constexpr std::int32_t ltpFullFraction = 0x10000;
// An overridden element stops its effect once its share falls to about 1 %.
constexpr std::int64_t smallestOverriddenShare = 654;

bool isTextType(LkelType type)
{
    return type == LKEL_TEXT_TRANSPARENCY || type == LKEL_TEXT;
}

} // namespace

template <class T> LtpPlayEl<T>::~LtpPlayEl() = default;

template <class T> std::int64_t LtpPlayEl<T>::remainingShare(PlayParamBase& param)
{
    std::int64_t share = ltpFullFraction;
    for (std::size_t i = 0; i < param.modifierCount; ++i) {
        bool transparent = false;
        share =
            scaleFixed(share, ltpFullFraction - param.modifiers[i]->modifyFraction(transparent));
    }
    return share;
}

template <class T>
void LtpPlayEl<T>::initialise(const Lkel& element, const PlayParam& param, const AddLookData& data)
{
    trace("LtpPlayEl[%p]::initialise\n", static_cast<void*>(this));
    endVal = narrow(element.getValue());
    const std::uint32_t functionId = element.getParamIndex();
    // No element class overrides the timing of its base: called directly.
    PlayElQdr::setTiming(functionId, param, data.time, data.elementFade, data.elementDelay,
                         element.getXfadePath());
    adjustPathForFunction(element.getType(), functionId, data.fixture, data.intensityChange);
    fxTable = element.getFxMode();
    const LkelType type = element.getType();
    if (fxTable == 0 && !isTextType(type)) {
        fxSize = 0;
        return;
    }
    trace("LtpPlayEl[%p]::initialise - with FX\n", static_cast<void*>(this));
    std::int32_t size = type == LKEL_TEXT ? 0 : element.getFxSize();
    if (sizeof(T) == 2 && param.is16Bit())
        size *= 257;
    fxSize = T(size);
    setFxTiming<FxTimer>(element, std::int32_t(element.getFxPeriod()), data.fxOffset);
    const std::uint32_t fxFlags = element.effectWord();
    if (fxFlags & 0x02)
        setFlag(FxReverse);
    if (fxFlags & 0x01)
        setFlag(FxMirror);
    if (fxFlags & 0x10)
        setFlag(FxSnapOnRelease);
}

template <class T>
bool LtpPlayEl<T>::restart(std::uint32_t id, const Lkel& element, const AddLookData& data,
                           const LevelElementStart& kept)
{
    if (!keptStartHolds(data, kept))
        return false;
    restartFrom(id, element.getValue(), data.time + data.elementDelay, data.elementFade, kept);
    return true;
}

template <class T>
void LtpPlayEl<T>::initialise(const Lkel& element, const PlayParam& param, const AddLookData& data,
                              LevelElementStart& kept)
{
    if (keptStartServes(data, kept)) {
        followPhase(element, data, kept);
        applyKeptStart(element.getValue(), data.time + data.elementDelay, data.elementFade, kept);
        followKind(element, param, data, kept);
        return;
    }
    initialise(element, param, data);
    // The effect timing is set, from the effect offset, only where the element runs an effect.
    const bool effect = fxTable != 0 || isTextType(element.getType());
    kept = LevelElementStart{true,
                             !followsStartKind(element.getParamIndex(), data.fixture),
                             data.intensityChange,
                             effect,
                             effect ? data.effectPhase(period) : 0,
                             pathAndState,
                             flags,
                             fxTable,
                             fxSize,
                             *this};
}

template <class T>
void LtpPlayEl<T>::initialise(const PlayParam& param, std::uint16_t value, std::int32_t time,
                              std::int32_t fadeTime, std::uint32_t path, IntensityChange change,
                              PlayFixElement* fixtureElement)
{
    endVal = narrow(value);
    // No element class overrides the timing of its base: called directly.
    PlayElQdr::setTiming(param.functionId, param, time, fadeTime, 0, path);
    // The start kind moves only a colour's path, or any path where the start is not level to
    // level (a mask completion makes such an element on nearly every channel it completes).
    if (change != IntensityChange::LevelToLevel || (param.functionId >= 1 && param.functionId <= 4))
        adjustPathForStart(param.functionId, fixtureElement, change);
    fxTable = 0;
    fxSize = 0;
}

template <class T> std::uint16_t LtpPlayEl<T>::calculateCurrent()
{
    if (hasFlag(DynamicTarget))
        calculateEndVal();
    return fadedLevel();
}

template <class T> std::int32_t LtpPlayEl<T>::calculateFx()
{
    return tableEffect();
}

template <class T> bool LtpPlayEl<T>::refreshNormal(PlayParamBase& param)
{
    return refreshNormalInline(param);
}

template <class T> bool LtpPlayEl<T>::refreshInFull(PlayParamBase& param)
{
    if (param.owner != nullptr)
        return refreshOverridden(param);
    overrideScale = 0x8000;
    const StartStep step = startOrWait(param, param.current, startVal);
    if (step == StartStep::Waiting) {
        trace("LtpPlayEl[%p]::refresh - unexpired delay\n", static_cast<void*>(this));
        return true;
    }
    if (step == StartStep::Starting) {
        trace("LtpPlayEl[%p]::refresh - mature\n", static_cast<void*>(this));
        trace("LtpPlayEl[%p]::refresh - startVal is %x\n", static_cast<void*>(this),
              unsigned(startVal));
    }
    std::int32_t value = calculateCurrent();
    std::int32_t opaque = value;
    std::int32_t fx = fxCurrent;
    std::int32_t keptFx = fx;
    if (param.modifierCount > 0) {
        trace("LtpPlayEl[%p]::refresh - %d modifiers\n", static_cast<void*>(this),
              int(param.modifierCount));
        for (std::size_t i = param.modifierCount; i-- > 0;) {
            PlayEl& m = *param.modifiers[i];
            std::int32_t out = 0;
            std::int32_t fraction = 0;
            m.modify(out, fraction, m.getReleaseVal(), value, 0);
            value = out;
            if (fx != 0) {
                if (m.isTransparent()) {
                    m.modify(out, fraction, 0, fx, 0);
                } else {
                    m.modify(out, fraction, fxOverridden, fx, m.hasFlag(AutoPath) ? 1 : 0);
                    opaque = value;
                    keptFx = out;
                }
                fx = out;
                trace("LtpPlayEl[%p]::refresh - fx modified to %x\n", static_cast<void*>(this),
                      unsigned(fx));
            } else if (!m.isTransparent()) {
                opaque = value;
            }
            trace("LtpPlayEl[%p]::refresh - base modified to %x\n", static_cast<void*>(this),
                  unsigned(value));
        }
        fxCurrent = limited(fx);
    }
    const std::int32_t fxOffset = fxCurrent == 0 ? 0 : ownEffect ? calculateFx() : tableEffect();
    fxKept = limited(keptFx);
    trace("LtpPlayEl[%p]::refresh - result %x + %d\n", static_cast<void*>(this), unsigned(value),
          fxOffset);
    return claimWithEffect(param, value, opaque, fxOffset);
}

template <class T> bool LtpPlayEl<T>::refreshOverridden(PlayParamBase& param)
{
    trace("LtpPlayEl[%p]::refresh - overridden\n", static_cast<void*>(this));
    if (now() >= startTime && hasFlag(Contributed) && fxSize != 0) {
        trace("LtpPlayEl[%p]::refresh - overridden fx (%x)\n", static_cast<void*>(this),
              unsigned(fxSize));
        std::int64_t t = ltpFullFraction;
        std::int64_t o = ltpFullFraction;
        overriddenShares(param, t, o, overrideScale);
        if (o > smallestOverriddenShare) {
            const T e = limited(scaleFixed(fxKept, (t * o + 0x8000) >> 16));
            trace("LtpPlayEl[%p]::refresh - overridden fx modified (%x)\n",
                  static_cast<void*>(this), unsigned(e));
            fxOverridden = e;
            fxCurrent = e;
            param.fxSum += calculateFx();
            markContributed();
            if (fadeTime != 0) {
                param.registerModifier(*this);
                return true;
            }
            return false;
        }
    }
    clearFlag(Contributed);
    if (fadeTime != 0) {
        param.registerModifier(*this);
        return true;
    }
    trace("LtpPlayEl[%p]::refresh - overridden, fade == 0\n", static_cast<void*>(this));
    return false;
}

template <class T> bool LtpPlayEl<T>::holdForDelayedCue(PlayParamBase& param)
{
    trace("LtpPlayEl[%p]::refresh - holding for delayed cue on wrap\n", static_cast<void*>(this));
    if (!hasFlag(Started)) {
        setFlag(Started);
        endVal = startVal = narrow(param.current);
        fxSize = fxCurrent;
    }
    startTime = now();
    fadeTime = 0;
    markContributed();
    param.base = endVal;
    if (fxCurrent != 0)
        param.fxSum += calculateFx();
    param.owner = &playback;
    return false;
}

template <class T> bool LtpPlayEl<T>::refreshReleasing(PlayParamBase& param)
{
    trace("LtpPlayEl[%p]::refresh - releasing\n", static_cast<void*>(this));
    if (param.delayedElement != nullptr && &param.delayedElement->playback == &playback &&
        param.owner == nullptr && param.modifierCount == 0)
        return holdForDelayedCue(param);
    const std::int64_t elapsed = std::int64_t(now()) - startTime;
    if (elapsed < 0) {
        trace("LtpPlayEl[%p]::refresh - releasing, but before startTime - suicide\n",
              static_cast<void*>(this));
        setState(Finished);
        return true;
    }
    if (fxKept >= 2) {
        trace("LtpPlayEl[%p]::refresh - releasing - handling for fx fading out\n",
              static_cast<void*>(this));
        if (!hasFlag(Started)) {
            setFlag(Started);
            startVal = narrow(param.level);
            fxSize = fxKept;
        }
        const std::int32_t path = hasFlag(FxSnapOnRelease) ? 2 : hasFlag(AutoPath) ? 1 : getPath();
        std::int32_t out = 0;
        std::int32_t fraction = 0;
        modify(out, fraction, fxSize, 0, path);
        fxKept = limited(out);
        fxCurrent = limited(scaleFixed(fxKept, remainingShare(param)));
        if (param.owner == nullptr)
            param.registerModifier(*this);
        const std::int32_t fxOffset = calculateFx();
        param.fxSum += fxOffset;
        markContributed();
        trace("LtpPlayEl[%p]::refresh - releasing - fx fading out result %d\n",
              static_cast<void*>(this), fxOffset);
        return true;
    }
    if (param.owner == nullptr && param.modifierCount <= 3 && elapsed <= fadeTime) {
        if (!hasFlag(Started)) {
            setFlag(Started);
            startVal = narrow(param.current);
        }
        param.registerModifier(*this);
        return true;
    }
    trace("LtpPlayEl[%p]::refresh - releasing - but fade ended or overridden\n",
          static_cast<void*>(this));
    setState(Finished);
    return true;
}

template class LtpPlayEl<std::uint8_t>;
template class LtpPlayEl<std::uint16_t>;
