// What the waveform effects (Burst, Wave, Chase and their 2D forms) share: the controller
// waveform of an effect shape, the cycle offset of a phase shift, the position of a time within
// a cycle as the controller's unsigned arithmetic gives it, a checked truncation of computed
// times, the pulse length of a burst, the records of one target of a two-colour wave, and the
// step table of a chase with the records that play it. They hold no state and run on any
// thread.
#pragma once

#include "programming/presets/part_span.h"

#include "zelkor_core/rgb_data.h"

#include <cstdint>
#include <vector>

class FixtureModelElement;
class Lkel;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

namespace PresetTemplates {

// The controller waveform that plays an effect shape.
struct ShapeWaveform
{
    // False for a shape outside 1 (Sine) .. 6 (Ramp Down).
    bool valid = false;
    std::int32_t waveform = 0;
    // The waveform runs backwards (Ramp Down).
    bool reverse = false;
};

// Sine and Cosine play the sine wave (14), Square the square wave (1), Triangle the triangle
// (13), Ramp Up and Ramp Down the ramp (15), Ramp Down reversed.
ShapeWaveform shapeWaveform(std::uint16_t shape);

// The offset that moves a whole effect pattern by `phaseShift` degrees: cycle - cycle x
// phaseShift / 360, in integers.
std::int32_t phaseShiftOffset(std::int32_t cycle, std::uint32_t phaseShift);

// (time + phaseOffset) mod cycle in unsigned 32-bit arithmetic, as the controller wraps it.
std::int32_t wrappedCycleTime(std::int64_t time, std::int32_t phaseOffset, std::int32_t cycle);

// A computed time truncated towards zero; 0 for values that are not finite or beyond 64 bits.
std::int64_t truncatedCycleTime(double value);

// The active length of a burst pulse: cycle x pulseWidth (twice that for the square wave, as a
// 32-bit product) over the distance the pulse travels, widthUnit x speed + pulseWidth; at
// least 1.
std::int32_t burstActiveLength(std::int32_t cycle, std::uint32_t pulseWidth, double widthUnit,
                               double speed, bool square);

// The record flags of a waveform played reversed and with its pulse inverted.
std::uint8_t waveFlags(bool reverse, bool invertPulse);

// The waveform timing of one target of a two-colour wave.
struct WaveTiming
{
    std::int32_t waveform = 0;
    // Reverse and invert-pulse bits of the record's flags.
    std::uint8_t flags = 0;
    // Centiseconds.
    std::int32_t cycle = 1;
    std::int32_t offset = 0;
    std::int32_t active = 0;
};

// Offers the target's intensity, colour and colour-temperature records of a two-colour wave:
// waveform records (kind 0), or steady ones (kind 8) when one colour is transparent.
void emitTwoColourWave(const TwoColourParts& parts, const WaveTiming& timing,
                       std::uint32_t targetId, std::uint32_t precedence, std::int32_t layer,
                       std::int32_t fadeTime, std::int32_t delayTime,
                       const FixtureModelElement& target, std::int32_t durationMs,
                       TimelineBuilder::AbstractLookBuilder& builder);

// The step table of a chase through `steps` in `stepOrder` (0 forwards, 1 reverse, both built
// forwards; 2 there and back without repeating the ends) over `cycle` centiseconds, each step
// fading `fadeTimeMs` into the next. A cycle shorter than the positions holds the first step.
struct ChaseSteps
{
    // The index of the table in the cue's look.
    int sequence = 0;
    // The hold part of each step in 1/4095 of the step, 0..4095.
    std::int32_t active = 4095;
};

// Adds the table (the five channel parts of every position, closed back to the first) to the
// cue's look. `steps` must not be empty.
ChaseSteps addChaseSteps(const std::vector<RGBData>& steps, std::uint8_t stepOrder,
                         std::int32_t cycle, std::int32_t fadeTimeMs,
                         TimelineBuilder::AbstractLookBuilder& builder);

// Offers a prepared step-table record for the intensity, then for the colour parts and the
// colour-temperature part the target has (each playing its own column of the table).
void emitSequenceParts(Lkel& lkel, const FixtureModelElement& target, std::int32_t durationMs,
                       TimelineBuilder::AbstractLookBuilder& builder);

} // namespace PresetTemplates
