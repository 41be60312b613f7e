// AddLookData: the working record of one look addition. A playback fills it while it turns a
// look's elements into play elements and hands it to every element's `initialise`, which takes
// its time, fade, delay, effect offset, start kind and fixture element from it.
#pragma once

#include "components/lx_engine/playback/fx_timing.h"
#include "components/lx_engine/playback/play_fix_element.h"

#include "model/programming/frame_array.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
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
    // The effect timing (the element reads its playback's timer).
    FxTiming timing;

    bool operator==(const LevelElementStart& other) const
    {
        return valid == other.valid && anyChange == other.anyChange && change == other.change &&
               effect == other.effect && phase == other.phase &&
               pathAndState == other.pathAndState && flags == other.flags &&
               fxTable == other.fxTable && fxSize == other.fxSize &&
               timing.sameTiming(other.timing);
    }
};

// What a playback keeps of a look it adds again and again (a looping timeline's cues): the
// parameter each level element reached, in the look's order, with the element's start. Kept for
// the look, the parameters' layout count, the engine's table of play fixture elements and the
// playback's element mask (and its bits) it was made with; any other look element kind, or a
// fixture element with hue tables, makes the plan unusable, and the look is added element by
// element. A loop point reads every entry: they are kept small, the starts the elements share
// in a table of their own, each fixture element's run in another.
struct LookPlanEntry
{
    PlayParam* param = nullptr;
    const Lkel* element = nullptr;
    // What the renewal reads of the look element and its parameter, as they were recorded: own
    // fade and delay, element key and level, whether it is the intensity and the channel 16-bit.
    std::int32_t fadeTime = 0;
    std::int32_t delayTime = 0;
    // The element's start: its index in the plan's table, and the effect timing's offset, the
    // one part of it that mostly differs from element to element (it is 0 in the table).
    std::uint32_t start = 0;
    std::int32_t timingOffset = 0;
    std::uint16_t elementKey = 0;
    std::uint16_t value = 0;
    bool intensity = false;
    bool wide = false;
};

// A run of one fixture element's entries, from its first entry to the next run's.
struct LookPlanRun
{
    std::uint32_t firstEntry = 0;
    std::int32_t fixtureElementId = -1;
    PlayFixElement* fixture = nullptr;
};

// The distinct starts of a plan's entries, each kept once. A start changed for an entry (another
// phase of the effect offset, another start kind) is entered as a new one; those no entry uses
// any more are dropped when they outnumber the entries.
class LevelElementStarts
{
public:
    const LevelElementStart& operator[](std::uint32_t index) const { return m_starts[index]; }
    std::size_t size() const { return m_starts.size(); }
    // The index of an equal start, entered first where there is none. Inline: mostly it is the
    // start added last, and every renewed entry of a plan asks.
    std::uint32_t add(const LevelElementStart& start)
    {
        if (m_last < m_starts.size() && m_starts[m_last] == start)
            return m_last;
        return addOther(start);
    }
    void clear();
    // Keeps only the starts the entries use, in their order of first use.
    void compact(std::vector<LookPlanEntry>& entries);
    // Room for every start to be entered once more: a plan's first loop point mostly moves its
    // starts to the start kind of a loop, which then finds the table's storage taken.
    void reserveForChanges() { m_starts.reserve(2 * m_starts.size()); }

private:
    // add for a start other than the last one.
    std::uint32_t addOther(const LevelElementStart& start);

    std::vector<LevelElementStart> m_starts;
    std::unordered_multimap<std::uint64_t, std::uint32_t> m_byHash;
    // The start added last: consecutive entries mostly share theirs.
    std::uint32_t m_last = 0;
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
    std::vector<LookPlanRun> runs;
    LevelElementStarts starts;
    // The start an element is made with or records while the plan is made or an entry falls back
    // to the full add: taken into the table afterwards.
    LevelElementStart scratch;
    // The fixture elements of the runs, in address order, when each run holds one entry for
    // every parameter of its fixture element and no fixture element has two runs: an add from
    // the plan then reaches every parameter of them. Empty otherwise.
    std::vector<PlayFixElement*> coveredFixtures;

    // The entry's start with its own effect offset, in scratch.
    LevelElementStart& startOf(const LookPlanEntry& entry)
    {
        scratch = starts[entry.start];
        scratch.timing.offset = entry.timingOffset;
        return scratch;
    }
    // The start in scratch taken into the table for the entry.
    void keepStart(LookPlanEntry& entry)
    {
        entry.timingOffset = scratch.timing.offset;
        scratch.timing.offset = 0;
        entry.start = starts.add(scratch);
    }
    void clear()
    {
        entries.clear();
        runs.clear();
        starts.clear();
        coveredFixtures.clear();
    }
    // Finds the covered fixture elements once the plan is recorded.
    void findCoveredFixtures();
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
