#include "components/lx_engine/playback/completion_level_el.h"

#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/play_param_walk.h"
#include "components/lx_engine/playback/playback_base.h"

template <class T> CompletionLevelEl<T>::~CompletionLevelEl() = default;

template <class T> bool CompletionLevelEl<T>::refreshNormal(PlayParamBase& param)
{
    return refreshNormalInline(param);
}

template <class T> bool CompletionLevelEl<T>::refreshInFull(PlayParamBase& param)
{
    if (param.owner != nullptr) {
        // Overridden: without an effect nothing of it shows; while it fades it still blends.
        clearFlag(Contributed);
        if (fadeTime != 0) {
            param.registerModifier(*this);
            return true;
        }
        return false;
    }
    if (startOrWait(param, param.current, startVal) == StartStep::Waiting)
        return true;
    std::int32_t value = fadedLevel();
    std::int32_t opaque = value;
    for (std::size_t i = param.modifierCount; i-- > 0;) {
        PlayEl& m = *param.modifiers[i];
        std::int32_t out = 0;
        std::int32_t fraction = 0;
        m.modify(out, fraction, m.getReleaseVal(), value, 0);
        value = out;
        if (!m.isTransparent())
            opaque = value;
    }
    claimChannel(param, value, opaque, this);
    if (fadeTime != 0) {
        param.registerModifier(*this);
        return true;
    }
    return false;
}

template <class T> bool CompletionLevelEl<T>::holdForDelayedCue(PlayParamBase& param)
{
    if (!hasFlag(Started)) {
        setFlag(Started);
        endVal = startVal = T(param.current);
    }
    startTime = now();
    fadeTime = 0;
    markContributed();
    param.base = endVal;
    param.owner = &playback;
    return false;
}

template <class T> bool CompletionLevelEl<T>::refreshReleasing(PlayParamBase& param)
{
    if (param.delayedElement != nullptr && &param.delayedElement->playback == &playback &&
        param.owner == nullptr && param.modifierCount == 0)
        return holdForDelayedCue(param);
    const std::int64_t elapsed = std::int64_t(now()) - startTime;
    if (elapsed < 0) {
        setState(Finished);
        return true;
    }
    if (param.owner == nullptr && param.modifierCount <= 3 && elapsed <= fadeTime) {
        if (!hasFlag(Started)) {
            setFlag(Started);
            startVal = T(param.current);
        }
        param.registerModifier(*this);
        return true;
    }
    setState(Finished);
    return true;
}

template class CompletionLevelEl<std::uint8_t>;
template class CompletionLevelEl<std::uint16_t>;
