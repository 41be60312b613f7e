// The Sparkle effect (5): targets glint from the base colour to the sparkle colour at random,
// each with its own jittered period, start and glint length drawn from a generator seeded by
// the element's targets and spread seed, so one project always compiles to the same records.
// The build's ungrouped loop calls `init` once per element and `emitTarget` per target in play
// order (each target takes the next draws); the templates call `icon`.
#pragma once

#include "programming/presets/minimal_standard_engine.h"
#include "programming/presets/part_span.h"

#include <QPixmap>

#include <cstdint>
#include <memory>

class FixtureModelElement;
class SparkleParams;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class SparklePreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        // Centiseconds.
        std::int32_t cycle = 0;
        // 16.16 fraction, at least 1024.
        std::uint32_t density = 1024;
        // From the base colour towards the sparkle colour.
        PresetTemplates::TwoColourParts parts;
        // The element's own generator, replaced by every `init`.
        std::unique_ptr<PresetTemplates::MinimalStandardEngine> generator;
    };

    // `targetCount` and `firstTargetId` are the number of target positions and the element id
    // at the first. False when both colours are transparent and for an element without a
    // sparkle payload.
    static bool init(State& state, const TimelineFragment& element, std::uint32_t targetCount,
                     std::uint32_t firstTargetId);
    // Advances the state's generator.
    static void emitTarget(State& state, std::uint32_t ordinal, std::uint32_t count,
                           std::uint32_t targetId, const FixtureModelElement& target,
                           std::uint32_t precedence, std::int32_t durationMs, std::int32_t fadeTime,
                           std::int32_t delayTime, TimelineBuilder::AbstractLookBuilder& builder);
    // Dots of the sparkle colour, as many as the density asks, over the base colour.
    static QPixmap icon(const SparkleParams& payload, int width, int height);
};
