// AddLookData: the working record of one look addition. A playback fills it while it turns a
// look's elements into play elements and hands it to every element's `initialise`, which takes
// its time, fade, delay, effect offset, start kind and fixture element from it.
#pragma once

#include "components/lx_engine/playback/play_fix_element.h"

#include "model/programming/frame_array.h"

#include "archive/const_object_ptr.h"

#include <cstdint>

class FlickerResultHolder;
class Look;
struct VideoTimer;

// How a look starts on a fixture element: level to level, up from dark or down to dark. A
// colour element of a start from or to dark snaps at the start or at the end of its fade.
enum class IntensityChange : std::uint8_t { LevelToLevel = 0, UpFromDark = 1, DownToDark = 2 };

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
};
