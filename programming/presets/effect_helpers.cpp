#include "programming/presets/effect_helpers.h"

#include "programming/presets/abstract_look_builder.h"

#include "model/fixture_model_element.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/programming/timeline_el.h"
#include "model/programming/timeline_fragment.h"
#include "model/well_known_function.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/colour_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace PresetTemplates {

namespace {

// An 8-bit component as 16.16 (255 gives 65536).
std::uint32_t componentPart(std::uint32_t component)
{
    return component * fullPart / 255;
}

// The complement of a full-brightness component: 0 for a full component, 65536 for none.
std::uint32_t subtractivePart(std::uint32_t component)
{
    return (0xFF0000u - std::min<std::uint32_t>(component, 255) * fullPart) / 255;
}

// Doubles are truncated through 64 bits, then kept in the 32 bits the look element times use.
std::int32_t truncatedTime(double value)
{
    if (!(std::abs(value) < 9.0e18))
        return 0;
    return std::int32_t(std::int64_t(value));
}

std::uint8_t mixedComponent(std::uint8_t a, std::uint8_t b, double fraction)
{
    const double mixed = (double(b) - double(a)) * fraction + double(a);
    return std::uint8_t(std::clamp(std::trunc(mixed), 0.0, 255.0));
}

std::uint8_t alphaOf(double fraction)
{
    return std::uint8_t(std::min(std::trunc(fraction * 255.0), 255.0));
}

} // namespace

std::int32_t elementDuration(const TimelineFragment& element)
{
    const std::int64_t length = std::int64_t(element.end) - std::int64_t(element.start);
    return std::int32_t(std::clamp<std::int64_t>(length, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

std::int32_t elementLayer(const TimelineEl& element)
{
    return element.xfadePath & 0x0F;
}

std::int32_t cycleLength(bool isPeriod, std::int32_t periodOrCount, std::int32_t durationMs)
{
    std::int32_t cycle = 0;
    if (isPeriod)
        cycle = periodOrCount / 10;
    else if (periodOrCount == 0)
        cycle = durationMs / 10;
    else
        cycle = (durationMs / 10) / periodOrCount;
    return cycle < 2 ? 1 : cycle;
}

PartValues colourParts(const RGBData& colour)
{
    std::uint32_t hue = 0;
    std::uint32_t saturation = 0;
    std::uint32_t value = 0;
    rgbToHsv(colour.red, colour.green, colour.blue, &hue, &saturation, &value);
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    hsvToRgb(hue, saturation, fullPart, &red, &green, &blue);
    return {value, subtractivePart(red), subtractivePart(green), subtractivePart(blue),
            componentPart(colour.temperature)};
}

TwoColourParts twoColourParts(const RGBData& top, const RGBData& base)
{
    const bool topPresent = top.level != 0;
    const bool basePresent = base.level != 0;
    TwoColourParts parts;
    if (!topPresent && !basePresent)
        return parts;
    if (topPresent != basePresent) {
        const PartValues values = colourParts(topPresent ? top : base);
        for (std::size_t part = 0; part < parts.size(); ++part)
            parts[part] = {values[part], PartSpan::steady, !topPresent};
        return parts;
    }
    PartValues topValues = colourParts(top);
    PartValues baseValues = colourParts(base);
    // A black colour has no hue of its own: it takes the other colour's, so that only the
    // intensity moves.
    if (topValues[FunctionIntensity] == 0)
        std::copy(baseValues.begin() + 1, baseValues.end(), topValues.begin() + 1);
    else if (baseValues[FunctionIntensity] == 0)
        std::copy(topValues.begin() + 1, topValues.end(), baseValues.begin() + 1);
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const std::uint32_t from = baseValues[part];
        const std::uint32_t to = topValues[part];
        parts[part] = {from, from > to ? from - to : to - from, to < from};
    }
    return parts;
}

const ParamRange* preferredRange(const FixtureModelElement& target, std::uint32_t part)
{
    const Parameter* parameter = target.parameter(part);
    return parameter != nullptr ? parameter->defaultRange() : nullptr;
}

std::uint16_t levelFor(const FixtureModelElement& target, std::uint32_t part, std::uint32_t value)
{
    const ParamRange* range = preferredRange(target, part);
    return range != nullptr ? range->valueOf(value) : 0;
}

std::uint8_t depthFor(const FixtureModelElement& target, std::uint32_t part, std::uint32_t span)
{
    const ParamRange* range = preferredRange(target, part);
    return range != nullptr ? range->levelOf(span) : 0;
}

bool hasColourParts(const FixtureModelElement& target)
{
    return (target.flags &
            (FixtureModelElement::ColourMixing | FixtureModelElement::AddedVirtualParameter)) != 0;
}

bool hasColourTemperature(const FixtureModelElement& target)
{
    return target.hasFlag(FixtureModelElement::TunableWhite) ||
           target.hasParameter(FunctionColourTemperature);
}

bool colourPartsInverted(const FixtureModelElement& target)
{
    const ParamRange* range = preferredRange(target, FunctionCyan);
    return range != nullptr && range->isInverted();
}

Lkel startLkel(std::uint32_t targetId, std::uint32_t precedence, std::int32_t layer,
               std::int32_t fade, std::int32_t delay)
{
    Lkel lkel;
    lkel.setElementId(std::uint16_t(targetId));
    lkel.setSourceNumber(precedence);
    lkel.setXfadePath(std::uint8_t(layer));
    lkel.setType(LKEL_LEVEL);
    lkel.setFadeTime(fade);
    lkel.setDelayTime(delay);
    return lkel;
}

void emitPart(Lkel& lkel, std::uint32_t part, const PartSpan& span,
              const FixtureModelElement& target, bool targetInverted)
{
    lkel.setParamIndex(std::uint8_t(part));
    lkel.setValue(levelFor(target, part, span.value));
    bool invert = span.decreasing;
    if (span.delta != PartSpan::steady) {
        lkel.setFxSize(depthFor(target, part, span.delta));
        invert = span.decreasing != targetInverted;
    } else {
        lkel.setFxSize(1);
    }
    const std::uint8_t others = lkel.getFxFlags() & std::uint8_t(~InvertFlag);
    lkel.setFxFlags(invert ? std::uint8_t(others | InvertFlag) : others);
}

void emitSteadyIntensityAndTemperature(Lkel& lkel, const FixtureModelElement& target,
                                       std::uint32_t intensity, std::uint32_t temperature,
                                       std::int32_t length,
                                       TimelineBuilder::AbstractLookBuilder& builder)
{
    lkel.setParamIndex(FunctionIntensity);
    lkel.setValue(levelFor(target, FunctionIntensity, intensity));
    builder.addStart(lkel, length);
    if (hasColourTemperature(target)) {
        lkel.setParamIndex(FunctionColourTemperature);
        lkel.setValue(levelFor(target, FunctionColourTemperature, temperature));
        builder.addStart(lkel, length);
    }
}

void emitTwoColourParts(Lkel& lkel, const TwoColourParts& parts, const FixtureModelElement& target,
                        std::int32_t length, TimelineBuilder::AbstractLookBuilder& builder,
                        std::uint8_t colourPartFlags)
{
    emitPart(lkel, FunctionIntensity, parts[FunctionIntensity], target, false);
    builder.addStart(lkel, length);
    if (hasColourParts(target)) {
        const bool inverted = colourPartsInverted(target);
        lkel.setFxFlags(std::uint8_t(lkel.getFxFlags() | colourPartFlags));
        for (std::uint32_t part : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
            emitPart(lkel, part, parts[part], target, inverted);
            builder.addStart(lkel, length);
        }
    }
    if (hasColourTemperature(target)) {
        lkel.setFxFlags(std::uint8_t(lkel.getFxFlags() | colourPartFlags));
        emitPart(lkel, FunctionColourTemperature, parts[FunctionColourTemperature], target, false);
        builder.addStart(lkel, length);
    }
}

SpreadTiming spreadTiming(std::uint32_t mode, std::int32_t cycle, std::uint32_t ordinal,
                          std::uint32_t count, std::uint32_t scale)
{
    // Both products wrap at 32 bits, as the controller computes them.
    double n = double(std::uint32_t(count * scale)) / 65536.0;
    if (n == 0.0)
        n = 1.0;
    const double base = double(std::uint32_t(std::uint32_t(cycle) * ordinal)) / n;
    const std::int32_t offset = truncatedTime(base);
    const std::int32_t share = truncatedTime(double(cycle) / n);
    switch (mode) {
    case 1:
        return {offset, cycle, false};
    case 2:
        return {offset, share, false};
    case 3:
        return {0, cycle, true};
    case 4:
        return {offset, share, true};
    default:
        return {0, cycle, false};
    }
}

RGBData mixColours(const RGBData& a, const RGBData& b, double fraction)
{
    if (a == b || fraction <= 0.0)
        return a;
    if (fraction >= 1.0)
        return b;
    if (!a.isComplete()) {
        if (!b.isComplete())
            return b;
        RGBData fadingIn = b;
        fadingIn.level = alphaOf(fraction);
        fadingIn.mask |= RGBData::LevelBit;
        return fadingIn;
    }
    if (!b.isComplete()) {
        RGBData fadingOut = a;
        fadingOut.level = alphaOf(1.0 - fraction);
        fadingOut.mask |= RGBData::LevelBit;
        return fadingOut;
    }
    return RGBData(
        mixedComponent(a.red, b.red, fraction), mixedComponent(a.green, b.green, fraction),
        mixedComponent(a.blue, b.blue, fraction), mixedComponent(a.level, b.level, fraction),
        mixedComponent(a.temperature, b.temperature, fraction), RGBData::AllChannels);
}

void reportInvalidEffectShape(unsigned line, const char* file)
{
    reportError("Trap: 'Effect shape is not valid' is TRUE", line, file);
}

} // namespace PresetTemplates
