#include "components/lx_engine/playback/play_param.h"

#include "components/lx_engine/playback/engine_capacities.h"
#include "components/lx_engine/playback/param_change_hook.h"
#include "components/lx_engine/playback/play_el.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_walk.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/parameter.h"
#include "model/programming/dimmer_curve.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/logging.h"

#include <algorithm>

namespace {

// Path 2 holds the released value until the end of the release.
constexpr std::int32_t holdPath = 2;
// Makes a transparent layer show its own value fully.
constexpr std::int32_t ownValuePath = -1;

bool isPrimaryColour(std::uint32_t functionId)
{
    return functionId >= 1 && functionId <= 3;
}

void reportCurveIndex(std::uint16_t curve)
{
    if (curve >= Pendax::MAX_DIMMERCURVE_OBJECTS)
        reportError("Assert: 'p < Pendax::MAX_DIMMERCURVE_OBJECTS' is FALSE", 689,
                    "components/lx_engine/playback/playback_engine");
}

} // namespace

PlayParam::PlayParam(std::uint32_t function, PlayFixElement& fixtureElement,
                     const Parameter& channel, std::uint16_t curveIndex, bool invert)
{
    functionId = function;
    owningElement = &fixtureElement;
    info = &channel;
    curve = curveIndex;
    inverted = invert;
    source = this;
    current = base = level = output = channel.defaultValue;
    publishOutput();
    lastOutput = isPrimaryColour(function) && channel.defaultValue == 0 && channel.colourScaled
                     ? std::uint16_t(maxValue())
                     : channel.defaultValue;
    feedbackEnabled = true;
    prevOutput = 1;
    reportCurveIndex(curve);
    ParamChangeHook::notify(fixtureElement.objectId(), functionId, notified);
}

PlayParam::~PlayParam() = default;

std::size_t PlayParam::eraseElement(std::size_t position)
{
    elementRemoved(position, false);
    const PlaybackBase& playback = *elements.playbackAt(position);
    std::unique_ptr<PlayEl> element = detachElement(position);
    // An element of the playback's mask completion goes back unread (its destructor does
    // nothing): a scene's removal erases one on nearly every channel of its space.
    if (playback.completions.dropIfHeld(element.get()))
        element.release();
    return position;
}

void PlayParam::removePlayback(PlaybackBase& playback)
{
    // The marker on a removed element moves to the nearest element kept above it, as
    // detachElement moves it; the other elements keep their order.
    elements.takeIf(
        [&playback](const PlayEl*, const PlaybackBase& owner) { return &owner == &playback; },
        [this, &playback](PlayEl* element, PlayEl* above) {
            if (delayedElement == element)
                delayedElement = nullptr;
            if (ownerElement == element)
                ownerElement = nullptr;
            if (currentElement == element)
                currentElement = above;
            if (!playback.completions.dropIfHeld(element))
                delete element;
        });
}

void PlayParam::setInfo(const Parameter& channel)
{
    info = &channel;
    countLayoutChange();
}

void PlayParam::setSource(PlayParamBase& other)
{
    source = &other;
}

void PlayParam::setCurve(std::uint16_t curveIndex)
{
    curve = curveIndex;
    reportCurveIndex(curve);
}

void PlayParam::setInverted(bool invert)
{
    inverted = invert;
}

void PlayParam::walkElements(PlayFixElement&)
{
    resetAndWalk();
}

void PlayParam::applyModifiersToDefault(PlayFixElement& fixtureElement, bool intensity)
{
    if (intensity)
        fixtureElement.releaseHold = true;
    bool fading = false;
    for (std::size_t i = modifierCount; i-- > 0;) {
        PlayEl& modifier = *modifiers[i];
        const bool transparent = modifier.isTransparent();
        std::int32_t path = 0;
        if (!intensity)
            path = transparent ? (fading ? 0 : ownValuePath)
                               : (fixtureElement.releaseHold ? holdPath : 0);
        std::int32_t out = base;
        std::int32_t fraction = 0;
        fading = modifier.modify(out, fraction, modifier.getReleaseVal(), base, path) || fading;
        base = std::uint16_t(out);
        if (!transparent)
            opaqueBase = base;
    }
}

std::int32_t PlayParam::applyCurve(PlayFixElement& fixtureElement, std::int32_t value) const
{
    const bool wide = is16Bit();
    const DimmerCurve* table = curve < Pendax::MAX_DIMMERCURVE_OBJECTS
                                   ? fixtureElement.engine().dimmerCurve(curve)
                                   : nullptr;
    if (table == nullptr)
        return std::clamp(value, 0, wide ? 0xFFFF : 0xFF);
    return wide ? table->lookup16(value) : table->lookup8(value);
}

void PlayParam::refresh(PlayFixElement& fixtureElement)
{
    refreshInline(fixtureElement);
}

void PlayParam::setFeedbackEnabled(bool enabled, PlayFixElement& fixtureElement)
{
    feedbackEnabled = enabled;
    lastOutput = output;
    applyChangeHook(fixtureElement);
}

void PlayParam::refreshFeedback(PlayFixElement& fixtureElement)
{
    setFeedbackEnabled(feedbackEnabled, fixtureElement);
}

void PlayParam::releaseMatchingPlayels(const PlayEl& transparency)
{
    const std::size_t at =
        elements.findIf(0, [&transparency](const PlayEl* element, const PlaybackBase&) {
            return element == &transparency;
        });
    if (at == elements.size())
        return;
    // A release that may not end its element changes no list: the steps go on over it.
    elements.stepFrom(at + 1, [&](std::size_t, PlayEl* element, const PlaybackBase*) {
        if (element == &transparency) {
            reportAssertionFailure("Assert: '(*it).get() != &playel' is FALSE", 130,
                                   "playback/playparam");
        }
        if (&element->playback == &transparency.playback &&
            element->elementKey == transparency.elementKey &&
            element->getState() != PlayEl::Releasing)
            element->release(*this, transparency.startTime, transparency.fadeTime, true);
        return false;
    });
}
