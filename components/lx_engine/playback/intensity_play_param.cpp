#include "components/lx_engine/playback/intensity_play_param.h"

#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_walk.h"

#include "model/parameter.h"

#include "zelkor_core/logging.h"

#include <algorithm>

IntensityPlayParam::IntensityPlayParam(std::uint32_t function, PlayFixElement& fixtureElement,
                                       const Parameter& channel, std::uint16_t curveIndex, bool)
    : PlayParam(function, fixtureElement, channel, curveIndex, false)
{
}

std::int32_t IntensityPlayParam::virtualScale(std::int32_t d, bool wide)
{
    return wide ? d + (d >> 15) : d * 257 + (d >> 7);
}

void IntensityPlayParam::refresh(PlayFixElement& fixtureElement)
{
    resetAndWalk();
    releaseToDefault(fixtureElement, true);
    level = base;
    current = opaqueBase;
    lastOwner = owner;

    const std::int32_t d =
        std::clamp(fixtureElement.masterScale(std::int32_t(level) + fxSum), 0, maxValue());
    const bool fromColour = fixtureElement.hasFlag(PlayFixElement::VirtualRgb);
    if (info->isVirtual) {
        fixtureElement.intensityScale = virtualScale(d, is16Bit());
        output = std::uint16_t(d);
    } else if (!fromColour) {
        output = std::uint16_t(applyCurve(fixtureElement, d));
    } else {
        // The fixture element scales it by the colour mix and reports it.
        output = std::uint16_t(d);
    }
    if (fromColour && !fixtureElement.hasFlag(PlayFixElement::HueTables))
        return;
    lastOutput = output;
    applyChangeHook(fixtureElement);
    if (traceEnabled)
        _gDebugTrace(0, "IntensityPlayParam::refresh - result %x (%x,%d)\n", unsigned(output),
                     unsigned(level), int(fxSum));
}
