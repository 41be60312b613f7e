// The engine-side steps the simulation strategies share.
#pragma once

#include <cstdint>

class PlaybackCalls;

namespace SimulationEngineSteps {

// Runs the engine and resumes its clock.
void runAndResume(PlaybackCalls& playback);
void resumeClock(PlaybackCalls& playback);
void pauseClock(PlaybackCalls& playback);
void halt(PlaybackCalls& playback);
// Milliseconds to centiseconds, truncating towards zero and kept within 32 bits.
std::int32_t toCentiseconds(std::int64_t ms);
// Moves the timeline's clock (id -1: the engine clock) by milliseconds.
void jumpTimeline(PlaybackCalls& playback, std::int32_t timeline, std::int64_t ms);

} // namespace SimulationEngineSteps
