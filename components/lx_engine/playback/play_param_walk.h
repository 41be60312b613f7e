// The per-tick walk of a parameter's elements, and the refresh of the level element that takes
// nearly every channel of a project, inline where the parameters refresh: the walk refreshes a
// plain 8-bit level element in its normal state without a virtual call, and the steps of that
// refresh compile into the walk; the plain parameter's whole refresh compiles into the fixture
// element's loop over its parameters the same way. Included by the parameters' refreshes, the
// fixture element and the level element.
#pragma once

#include "components/lx_engine/playback/completion_level_el.h"
#include "components/lx_engine/playback/fixed_point.h"
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param.h"
#include "zelkor_core/logging.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

// Whether the object is of exactly class T. The libraries link statically, so each class has
// one type info object and its address decides, without the name comparison that typeid's
// equality makes for classes that differ; were there two, the answer would be false and the
// caller would take the virtual call, to the same result.
template <class T, class U> [[gnu::always_inline]] inline bool isOfExactClass(const U& object)
{
    return &typeid(object) == &typeid(T);
}

template <class T> inline T LtpPlayEl<T>::limited(std::int64_t value)
{
    return T(std::clamp<std::int64_t>(value, 0, maxValue));
}

template <class T> inline std::uint16_t LtpPlayEl<T>::fadedLevel()
{
    if (fadeTime == 0) {
        fxCurrent = fxSize;
        trace("LtpPlayEl[%p]::calculateCurrent - base %x fx %x\n", static_cast<void*>(this),
              unsigned(endVal), unsigned(fxCurrent));
        return endVal;
    }
    const std::int64_t elapsed = std::int64_t(now()) - startTime;
    if (elapsed < 0) {
        fxCurrent = 0;
        trace("LtpPlayEl[%p]::calculateCurrent not yet started\n", static_cast<void*>(this));
        return startVal;
    }
    if (elapsed >= fadeTime) {
        fadeTime = 0;
        fxCurrent = fxSize;
        trace("LtpPlayEl[%p]::calculateCurrent - fade complete base %x fx %x\n",
              static_cast<void*>(this), unsigned(endVal), unsigned(fxCurrent));
        return endVal;
    }
    const std::int64_t fraction = (elapsed * 65536) / fadeTime;
    const std::int64_t curve = pathLookup(getPath(), fraction);
    std::int64_t value = startVal + ((std::int64_t(endVal - startVal) * curve + 0x8000) >> 16);
    if (value < 1)
        value = 0;
    // An overshooting path may take an 8-bit level above 255 for a moment; the output stage
    // limits it where it must.
    value = std::min<std::int64_t>(value, 0xFFFF);
    // The effect fades in from zero along the same curve, within the channel's range.
    fxCurrent = fxSize == 0 ? T(0) : limited(scaleFixed(fxSize, curve));
    trace("LtpPlayEl[%p]::calculateCurrent - fade elapsed %d fraction %x base %x fx %x\n",
          static_cast<void*>(this), int(elapsed), unsigned(curve), unsigned(value),
          unsigned(fxCurrent));
    return std::uint16_t(value);
}

template <class T> inline std::int32_t LtpPlayEl<T>::tableEffect()
{
    trace("LtpPlayEl[%p]::calculateFx\n", static_cast<void*>(this));
    const int position = fxPosition();
    trace("LtpPlayEl[%p]::calculateFx - fx fraction %x\n", static_cast<void*>(this),
          unsigned(position));
    const std::int64_t offset = fxTableValue(fxTable, fxCurrent, position);
    return std::int32_t(isFxMirror() ? -offset : offset);
}

template <class T>
inline bool LtpPlayEl<T>::claimWithEffect(PlayParamBase& param, std::int32_t value,
                                          std::int32_t opaque, std::int32_t fxOffset)
{
    claimChannel(param, value, opaque, this);
    param.fxSum += fxOffset;
    // While it fades, the element blends from the lower values: the walk goes on.
    if (fadeTime != 0) {
        param.registerModifier(*this);
        return true;
    }
    return false;
}

template <class T> inline bool LtpPlayEl<T>::refreshNormalInline(PlayParamBase& param)
{
    // Mostly the element is the first of its channel with nothing below it to blend from and
    // runs the table effect, if any: the steps refreshInFull takes then, with few values to keep.
    if (param.owner != nullptr || param.modifierCount != 0 || ownEffect || hasFlag(DynamicTarget))
        return refreshInFull(param);
    overrideScale = 0x8000;
    if (startOrWait(param, param.current, startVal) == StartStep::Waiting)
        return true;
    const std::int32_t value = fadedLevel();
    const std::int32_t fxOffset = fxCurrent == 0 ? 0 : tableEffect();
    fxKept = fxCurrent;
    return claimWithEffect(param, value, value, fxOffset);
}

template <class T> inline std::uint16_t CompletionLevelEl<T>::fadedLevel()
{
    // The level element's fade without an effect.
    if (fadeTime == 0)
        return endVal;
    const std::int64_t elapsed = std::int64_t(now()) - startTime;
    if (elapsed < 0)
        return startVal;
    if (elapsed >= fadeTime) {
        fadeTime = 0;
        return endVal;
    }
    const std::int64_t fraction = (elapsed * 65536) / fadeTime;
    const std::int64_t curve = pathLookup(getPath(), fraction);
    std::int64_t value = startVal + ((std::int64_t(endVal - startVal) * curve + 0x8000) >> 16);
    if (value < 1)
        value = 0;
    return std::uint16_t(std::min<std::int64_t>(value, 0xFFFF));
}

template <class T> inline bool CompletionLevelEl<T>::refreshNormalInline(PlayParamBase& param)
{
    if (param.owner != nullptr || param.modifierCount != 0 || hasFlag(DynamicTarget))
        return refreshInFull(param);
    if (startOrWait(param, param.current, startVal) == StartStep::Waiting)
        return true;
    const std::int32_t value = fadedLevel();
    claimChannel(param, value, value, this);
    // While it fades, the element blends from the lower values: the walk goes on.
    if (fadeTime != 0) {
        param.registerModifier(*this);
        return true;
    }
    return false;
}

inline void PlayParam::resetAndWalk()
{
    base = opaqueBase = info->defaultValue;
    fxSum = 0;
    modifierCount = 0;
    owner = nullptr;
    ownerElement = nullptr;
    delayedElement = nullptr;
    prevOutput = lastOutput;
    prevFeedback = feedbackEnabled;
    prevOwner = lastOwner;
    using Level = LtpPlayEl<std::uint8_t>;
    using Completion = CompletionLevelEl<std::uint8_t>;
    // Forced inline, as the walk around it: left to itself the compiler calls the step.
    elements.visitWhile([this](PlayEl& element) __attribute__((always_inline)) {
        currentElement = &element;
        // Of exactly those classes, as the tests say: the virtual call would take the same
        // steps. A look's own element first, then a mask completion's, whose step is laid out
        // apart: in line with the other, it slowed the walk of projects without spaces by a
        // few per cent.
        if (element.getState() == PlayEl::Normal && isOfExactClass<Level>(element)) [[likely]]
            return static_cast<Level&>(element).refreshNormalInline(*this);
        if (element.getState() == PlayEl::Normal && isOfExactClass<Completion>(element))
            [[unlikely]]
            return static_cast<Completion&>(element).refreshNormalInline(*this);
        return element.refresh(*this);
    });
}

inline void PlayParam::refreshInline(PlayFixElement& fixtureElement)
{
    resetAndWalk();
    releaseToDefault(fixtureElement, false);
    level = base;
    current = opaqueBase;
    lastOwner = owner;

    const std::int32_t max = maxValue();
    const bool dimmable = info->colourScaled;
    std::int32_t value;
    if (ownerElement != nullptr && ownerElement->isDmxRecord()) {
        // Recorded values are output values.
        value = level;
    } else if (fxSum != 0) {
        const std::int32_t sum = std::int32_t(level) + fxSum;
        if (dimmable) {
            value = applyCurve(fixtureElement, fixtureElement.scaleLevel(sum, is16Bit()));
            value = inverted ? max - value : value;
        } else {
            value = std::clamp(inverted ? max - sum : sum, 0, max);
        }
    } else if (dimmable) {
        value = applyCurve(fixtureElement, fixtureElement.scaleLevel(level, is16Bit()));
        value = inverted ? max - value : value;
    } else {
        // An overshooting 8-bit level passes on; mirrored, it must not go below 0.
        value = inverted ? std::max(0, max - std::int32_t(level)) : std::int32_t(level);
    }
    output = std::uint16_t(value);
    lastOutput = output;
    applyChangeHook(fixtureElement);
    if (traceEnabled && lastOwner != nullptr)
        _gDebugTrace(0, "PlayParam[%d]::refresh - result %x (%x,%d)\n", int(functionId),
                     unsigned(output), unsigned(level), int(fxSum));
}
