// One element of a timeline: a preset instance (`TimelineEl`) placed between a start and an end
// time, with its fade-in and release times and the frame array its frames are rendered into.
// Timelines keep their elements in a `sortvector`, ordered by id.
//
// Stored inside block 196: start, end, fade-in, release, the preset in block 193, the frame
// array and the frame word. The id is not stored.
#pragma once

#include "model/programming/timeline_el.h"

#include "zelkor_core/containers/sortvector.h"

#include <cstdint>

class InStream;
class OutStream;

class TimelineFragment : public sortvector_el
{
public:
    static constexpr int staticTypeCode() { return 196; }
    static constexpr std::uint32_t noFrameArray = 0xFFFFFFFFu;
    static constexpr std::int32_t unsetTime = 0x7FFFFFFF;
    static constexpr std::uint32_t defaultFrameWord = 30;

    TimelineFragment() = default;
    TimelineFragment(const TimelineEl& el, std::uint32_t frameArray, std::int32_t start,
                     std::int32_t end, std::int32_t fadeIn, std::int32_t release);

    // Ordered by ascending id.
    bool less(const sortvector_el& other) const override { return getId() < other.getId(); }
    TimelineFragment* clone() const override { return new TimelineFragment(*this); }

    const TimelineEl& getTimelineEl() const { return element; }
    TimelineEl& getTimelineEl() { return element; }

    void write(OutStream& out) const;
    // Archives up to version 200 may hold a negative start, read as 0. Times off the 10 ms grid
    // are rounded down to it.
    void read(InStream& in);

    std::int32_t start = unsetTime;
    std::int32_t end = unsetTime;
    std::int32_t fadeIn = unsetTime;
    std::int32_t release = unsetTime;
    TimelineEl element;
    std::uint32_t frameArray = noFrameArray;
    std::uint32_t frameWord = defaultFrameWord;
};

// t rounded down to the 10 ms grid (towards negative infinity).
constexpr std::int32_t roundDownToTimeGrid(std::int32_t t)
{
    const std::int32_t r = t % 10;
    return r < 0 ? t - r - 10 : t - r;
}
