// What every emission loop shares for one timeline element: the number of positions its
// targets occupy, its skew over them (the per-position fade and delay within the element's
// fade time), the precedence key and duration its records carry, and the model-element cache.
// One run per loop over one element, on one build worker.
#pragma once

#include "build/element_model_cache.h"

#include "components/lx_engine/playback/element_skew.h"

#include <cstdint>

class FixtureModelElement;
class TimelineFragment;

namespace TimelineBuilder {

class ResolvedTargets;

class EmissionRun
{
public:
    // Over the element's resolved targets: the positions are the ordinals when the targets
    // place any by effect order (the last ordinal + 1), else the elements in play order.
    EmissionRun(const TimelineFragment& fragment, const ResolvedTargets& targets);
    // Over the cells of a width x height pixel matrix.
    EmissionRun(const TimelineFragment& fragment, std::int32_t precedence, std::uint32_t width,
                std::uint32_t height);

    // The number of positions of the targets: the last ordinal + 1 when they place any by
    // effect order, else the number of elements.
    static std::uint32_t positionsOf(const ResolvedTargets& targets);

    // The fade and delay (hundredths) of a position, or of a matrix cell.
    void elementTiming(std::uint32_t position, std::int32_t& fade, std::int32_t& delay) const;
    void cellTiming(std::uint32_t x, std::uint32_t y, std::int32_t& fade,
                    std::int32_t& delay) const;
    // The definition of a fixture element; null for an id from 2000 on and for what is missing.
    const FixtureModelElement* modelElement(std::uint32_t elementId);

    // Positions over which the element is spread.
    std::uint32_t count = 0;
    // The low 12 bits of the precedence key.
    std::uint32_t precedence = 0;
    // The element's duration in ms.
    std::int32_t length = 0;

private:
    std::int32_t m_fade = 0;
    ElementSkew m_skew;
    ElementModelCache m_cache;
};

} // namespace TimelineBuilder
