// The Flicker effect (9): the controller flickers each target's intensity like a flame from a
// period, four style bytes and a random value carried in one record per target; further
// records let the colour parts follow the flicker through a colour table sampled from the
// element's gradient. The random values come from a generator seeded by the payload, so one
// project always compiles to the same records. The build's ungrouped loop calls `init` once per
// element and `emitTarget` per target, in play order (each target takes the next draw unless
// the element is synchronised); the templates call `icon`.
#pragma once

#include "programming/presets/minimal_standard_engine.h"

#include <QPixmap>

#include <cstdint>
#include <memory>

class FixtureModelElement;
class FlickerParams;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class FlickerPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        // Centiseconds.
        std::int32_t period = 0;
        // The value the next target flickers with, 0..65536.
        std::int32_t random = 0;
        bool synchronised = false;
        std::uint16_t styleWord0 = 0;
        std::uint16_t styleWord1 = 0;
        std::uint16_t styleWord2 = 0;
        std::uint16_t styleWord3 = 0;
        // The brightest normalised level among the sampled gradient colours, at least 1.
        std::int32_t maxLevel = 1;
        // The colour table's index in the look.
        std::int32_t sequence = 0;
        // Entries of the colour table; the build sets it before `init`.
        std::int32_t colourCount = 20;
        // The element's own generator, replaced by every `init`.
        std::unique_ptr<PresetTemplates::MinimalStandardEngine> generator;
    };

    // Adds the colour table to the builder; false only for an element without a flicker
    // payload.
    static bool init(State& state, const TimelineFragment& element,
                     TimelineBuilder::AbstractLookBuilder& builder);
    // Unless synchronised, advances the state's generator for the next target.
    static void emitTarget(State& state, std::uint32_t ordinal, std::uint32_t count,
                           std::uint32_t targetId, const FixtureModelElement& target,
                           std::uint32_t precedence, std::int32_t durationMs, std::int32_t fadeTime,
                           std::int32_t delayTime, TimelineBuilder::AbstractLookBuilder& builder);
    // The grey flame texture scaled to the size, each grey level replaced by the gradient's
    // colour there; transparent where that colour is incomplete.
    static QPixmap icon(const FlickerParams& payload, int width, int height);
};
