// AddLookData: the working record of one look addition. A playback fills it while it turns a
// look's elements into play elements and hands it to every element's `initialise`, which takes
// its time, fade, delay, effect offset, start kind and fixture element from it.
#pragma once

#include "components/lx_engine/playback/fx_timing_el.h"
#include "components/lx_engine/playback/play_fix_element.h"

#include "model/programming/frame_array.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <memory>
#include <vector>

class FlickerResultHolder;
class Lkel;
class Look;
class PlayParam;
struct VideoTimer;

// How a look starts on a fixture element: level to level, up from dark or down to dark. A
// colour element of a start from or to dark snaps at the start or at the end of its fade.
enum class IntensityChange : std::uint8_t { LevelToLevel = 0, UpFromDark = 1, DownToDark = 2 };

// What a level element's initialise works out beside its level, times and fade: the same each
// time the element is made again from its look element on the same parameter, as long as the
// start kind and, for an effect, the effect clock's phase within the period are the same (with
// another phase only the effect's offset in its period differs).
struct LevelElementStart
{
    bool valid = false;
    // The start kind (where it counts), and whether the element runs an effect, with the phase
    // of the effect offset then.
    bool anyChange = false;
    IntensityChange change = IntensityChange::LevelToLevel;
    bool effect = false;
    std::int32_t phase = 0;
    std::uint8_t pathAndState = 0;
    std::uint8_t flags = 0;
    std::uint16_t fxTable = 0;
    std::uint16_t fxSize = 0;
    // The effect timing, its timer the playback's own.
    FxTimingEl<FxTimer> timing{nullptr};
};

// What a playback keeps of a look it adds again and again (a looping timeline's cues): the
// parameter each level element reached, in the look's order, with the element's start. Kept for
// the look, the parameters' layout count, the engine's table of play fixture elements and the
// playback's element mask (and its bits) it was made with; any other look element kind, or a
// fixture element with hue tables, makes the plan unusable, and the look is added element by
// element.
struct LookPlanEntry
{
    PlayParam* param = nullptr;
    const Lkel* element = nullptr;
    // Set on the first entry of each run of one fixture element's look elements.
    PlayFixElement* runFixture = nullptr;
    std::int32_t runFixtureElementId = -1;
    // What the renewal reads of the look element and its parameter, as they were recorded: the
    // element key, level, own fade and delay, whether it is the intensity and the channel 16-bit.
    std::uint16_t elementKey = 0;
    std::uint16_t value = 0;
    std::int32_t fadeTime = 0;
    std::int32_t delayTime = 0;
    bool intensity = false;
    bool wide = false;
    LevelElementStart start;
};

struct LookPlan
{
    const Look* look = nullptr;
    std::uint64_t layoutCount = 0;
    std::uint64_t tableGeneration = 0;
    // The space's mask is rebuilt in place when the space or its fixtures change: its bits as
    // recorded count, not only which mask it is.
    std::shared_ptr<const bitvector> mask;
    bitvector maskBits;
    bool usable = false;
    std::vector<LookPlanEntry> entries;
};

struct AddLookData
{
    static constexpr std::int32_t ownFade = 0x7FFFFFFF;

    const Look* look = nullptr;
    // The cue's index, the key of its shared timer; -1 when none.
    std::int32_t cueIndex = -1;
    // ownFade: every element keeps its own fade and delay; otherwise this fade and no delay.
    std::int32_t fade = ownFade;
    bool replace = false;
    std::int32_t frameSelector = -1;
    // The look's time in centisecs.
    std::int32_t time = 0;
    VideoTimer* timer = nullptr;
    // Passed to the effect timing: the effect clock's start relative to the look's time.
    std::int32_t fxOffset = 0;
    std::int32_t fixtureElementId = -1;
    std::int32_t elementFade = 0;
    std::int32_t elementDelay = 0;
    IntensityChange intensityChange = IntensityChange::LevelToLevel;
    // The fixture element's index inside the frame array played; -1 until looked up.
    std::int32_t frameIndex = -1;
    PlayFixElement* fixture = nullptr;
    Archive::ConstObjectPtr<FrameArray> frameArray;
    // The play element id in force; 0: computed from each look element.
    std::uint32_t elementId = 0;
    // Forward-only cursor over the fixture element's parameters in function order.
    PlayFixElement::ParamMap::iterator paramCursor{};
    // The flicker element most recently made for this fixture element.
    FlickerResultHolder* flicker = nullptr;
    bool hueTableFunctionSet = false;
    bool firstIntensity = true;
    // The plan being recorded while the look is added element by element, and whether the
    // fixture element in force began since its last entry.
    LookPlan* recording = nullptr;
    bool runStarted = false;
    // The start of the level element being made, kept in its plan entry, and the phase of the
    // effect offset in the period last asked (a look's effects mostly share one period).
    LevelElementStart* levelStart = nullptr;
    // The fixture element of the run in force is recorded in the playback's placements.
    bool runPlaced = false;
    mutable std::int32_t phasePeriod = 0;
    mutable std::int32_t phase = 0;

    // The phase of the effect offset in a period, kept for the next element.
    std::int32_t effectPhase(std::int32_t period) const
    {
        if (period != phasePeriod) {
            phasePeriod = period;
            phase = fxOffset % period;
        }
        return phase;
    }
};
