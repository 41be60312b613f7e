// Skew: how one fade time T is spread over many elements. `computeSkewTiming` gives one element
// its own fade and delay from the skew type and direction; `makeShuffledStepOrder` builds the
// random step order that the direction "Shuffled" reads. Both are pure functions of their
// arguments (the shuffle draws from MT19937 with a fixed masked draw, so a stored seed gives the
// same order on every toolchain). Looks apply them to their elements, the effect renderers to
// the targets of a timeline element. The display texts are skewTypeName / skewDirectionName.
#pragma once

#include <cstdint>
#include <vector>

enum SkewType : std::uint32_t {
    SkewNone = 0,
    SkewSnaps = 1,
    SkewIndividually = 2,
    SkewWave = 3,
    SkewSpread = 4,
    SkewStaggered = 5,
    SkewMultispeed = 6,
};

enum SkewDirection : std::uint32_t {
    SkewForwards = 0,
    SkewBackwards = 1,
    SkewIn = 2,
    SkewOut = 3,
    SkewShuffled = 4,
};

// Step numbers for the direction "Shuffled", indexed by the unshuffled step.
using SkewStepOrder = std::vector<std::uint16_t>;

// On entry `time` holds T (centiseconds); on return the element's fade, and `delay` its delay.
// `position` is the element's place among `count` elements (count at least 1). The caller sets
// the delay to 0 first: for the type "None", an unknown type, or "In"/"Out" over one or two steps
// neither is written. A group size of 0 counts as 1; with "Shuffled" a step outside the order
// stays as it is. Arithmetic is unsigned 32-bit with truncating divisions.
void computeSkewTiming(SkewType type, SkewDirection direction, std::uint32_t& time,
                       std::uint32_t& delay, std::uint32_t position, std::uint32_t count,
                       const SkewStepOrder& order, std::uint32_t skewSteps,
                       std::uint32_t skewGroupSize);

// Fills `order` with a permutation of the steps drawn from the seed; the last step keeps its
// place. With no steps (skewSteps below 2 and a count or group size of 0) the order is left
// as it was.
void makeShuffledStepOrder(SkewStepOrder& order, std::uint32_t count, std::uint32_t seed,
                           std::uint32_t skewSteps, std::uint32_t skewGroupSize);
