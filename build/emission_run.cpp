#include "build/emission_run.h"

#include "build/resolved_targets.h"

#include "model/programming/timeline_fragment.h"

#include <algorithm>

namespace TimelineBuilder {

namespace {

std::int32_t emissionFade(const TimelineFragment& fragment)
{
    return std::max(fragment.fadeIn, 0) / 10;
}

} // namespace

EmissionRun::EmissionRun(const TimelineFragment& fragment, const ResolvedTargets& targets)
    : count(positionsOf(targets)), precedence(std::uint32_t(targets.precedence) & 0xFFF),
      length(fragment.end - fragment.start), m_fade(emissionFade(fragment))
{
    m_skew.fromTimelineElement(fragment.getTimelineEl(), fragment.getId(), count,
                               ElementSkew::oneDimension);
}

EmissionRun::EmissionRun(const TimelineFragment& fragment, std::int32_t precedenceKey,
                         std::uint32_t width, std::uint32_t height)
    : count(width * height), precedence(std::uint32_t(precedenceKey) & 0xFFF),
      length(fragment.end - fragment.start), m_fade(emissionFade(fragment))
{
    m_skew.fromTimelineElement(fragment.getTimelineEl(), fragment.getId(), width, height);
}

std::uint32_t EmissionRun::positionsOf(const ResolvedTargets& targets)
{
    if (!targets.ordinals.empty())
        return targets.ordinals.rbegin()->first + 1;
    return std::uint32_t(targets.elements.size());
}

void EmissionRun::elementTiming(std::uint32_t position, std::int32_t& fade,
                                std::int32_t& delay) const
{
    fade = m_fade;
    delay = 0;
    m_skew.skewElement(position, fade, delay);
}

void EmissionRun::cellTiming(std::uint32_t x, std::uint32_t y, std::int32_t& fade,
                             std::int32_t& delay) const
{
    fade = m_fade;
    delay = 0;
    m_skew.skewPixel(x, y, fade, delay);
}

const FixtureModelElement* EmissionRun::modelElement(std::uint32_t elementId)
{
    if (elementId >= ResolvedTargets::elementCapacity)
        return nullptr;
    return m_cache.modelElement(elementId);
}

} // namespace TimelineBuilder
