#include "components/lx_engine/playback/hue_table_play_param.h"

#include "components/lx_engine/playback/play_el.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_walk.h"

#include "model/parameter.h"

#include <algorithm>

HueTablePlayParam::HueTablePlayParam(std::uint32_t function, PlayFixElement& fixtureElement,
                                     const Parameter& channel, std::uint16_t curveIndex,
                                     bool invert)
    : PlayParam(function, fixtureElement, channel, curveIndex, invert)
{
    feedbackEnabled = false;
}

void HueTablePlayParam::refresh(PlayFixElement& fixtureElement)
{
    const PlayEl* previousOwner = ownerElement;
    resetAndWalk();

    if (elements.empty()) {
        if (previousOwner != nullptr)
            useHueTable = true;
    } else if (ownerElement != previousOwner) {
        useHueTable = !(ownerElement != nullptr &&
                        (ownerElement->isDmxRecord() || ownerElement->hasFullFxSize()));
    }

    const std::int32_t max = maxValue();
    if (useHueTable) {
        std::int32_t h = fixtureElement.hueLevel(functionId);
        if (is16Bit())
            h = h | (h << 8);
        level = current = std::uint16_t(h);
        if (fxSum != 0) {
            const std::int64_t blended = h + std::int64_t(fxSum) * (directValue - h) / max;
            level = std::uint16_t(std::clamp<std::int64_t>(blended, 0, 0xFFFF));
        }
    } else if (fixtureElement.releaseHold) {
        level = directValue;
    } else {
        level = base;
        current = opaqueBase;
        lastOwner = owner;
        directValue = base;
    }

    output = std::uint16_t(
        info->colourScaled ? applyCurve(fixtureElement, fixtureElement.scaleLevel(level, is16Bit()))
                           : level);
    feedbackEnabled = fxSum != 0;
    lastOutput = output;
    applyChangeHook(fixtureElement);

    // The plan shows either the emitter levels or the colour mix, whichever drives the fixture.
    for (PlayParamBase* mix :
         {fixtureElement.cyanParam, fixtureElement.magentaParam, fixtureElement.yellowParam}) {
        if (mix == nullptr)
            continue;
        mix->feedbackEnabled = !feedbackEnabled;
        mix->lastOutput = mix->output;
        mix->applyChangeHook(fixtureElement);
    }
}
