// A colour ramp of effect presets: colour points on a 16-bit position axis (0 to 65535), each
// with a stable id, looked up at any position by linear interpolation. A value record embedded
// in preset values and custom presets in its block (185); templates build and recolour it by
// point id, renderers look colours up or take its stops.
//
// At most one point sits at a position, and the reverse index always holds exactly the ids of
// the points. Ids are 32-bit in memory, 16-bit in streams; an id is not handed out again while a
// higher one exists. Not locked: `stops` fills a cache and counts as a change.
#pragma once

#include "zelkor_core/rgb_data.h"

#include <cstdint>
#include <map>

class InStream;
class OutStream;

class ColourGradient
{
public:
    static constexpr int staticTypeCode() { return 185; }

    struct Point
    {
        std::uint32_t id = 0;
        RGBData colour;
        // Kept and streamed with the colour; 0x8000 for points made by addPoint.
        std::uint16_t word = 0;

        bool operator==(const Point& other) const
        {
            return id == other.id && colour == other.colour && word == other.word;
        }
        bool operator!=(const Point& other) const { return !(*this == other); }
    };

    using Points = std::map<std::uint16_t, Point>;
    using Positions = std::map<std::uint32_t, std::uint16_t>;
    // Fraction of the axis (position / 65535.0) to colour.
    using Stops = std::map<double, RGBData>;

    ColourGradient() = default;
    // A point per stop, in ascending order, at the fraction times 65535 truncated.
    explicit ColourGradient(const Stops& stops);

    void clear();
    bool hasPoints() const { return !gradientPoints.empty(); }
    const Points& getPoints() const { return gradientPoints; }
    const Positions& getIdToPosition() const { return idToPosition; }

    // A new point, or, at an occupied position, the existing one (recoloured only by a complete
    // colour). An incomplete colour for a new point is replaced by white in an empty gradient,
    // else by the colour of the next point above (the last point beyond the end).
    std::uint32_t addPoint(std::uint16_t position, const RGBData& colour);
    void removePoint(std::uint32_t id);
    // Throw std::runtime_error "Invalid colour gradient point lookup" for an unknown id.
    const Point& getPoint(std::uint32_t id) const;
    std::uint16_t getPosition(std::uint32_t id) const;
    // Moves by delta, clamped to the axis; onto an occupied position it goes on to the next free
    // one in the direction of the move (turning at the ends). Answers the new position.
    std::uint16_t movePoint(std::uint32_t id, std::int16_t delta);
    // Replaces the six colour bytes, complete or not; the word stays.
    void setPointColour(std::uint32_t id, const RGBData& colour);

    // The colour at a position. With normalise the colour carries its hue at full brightness and
    // intensity (when given) receives the brightness on a 0 to 65536 scale.
    RGBData colourAt(std::uint16_t position, bool normalise, std::uint32_t* intensity) const;
    const Stops& stops() const;

    // Points (position, id, colour, word) and the reverse index; the stops cache does not count.
    bool operator==(const ColourGradient& other) const;
    bool operator!=(const ColourGradient& other) const { return !(*this == other); }

    // uint16 count, then per point in position order: uint16 position, uint16 id, the six colour
    // bytes, uint16 word. Reading adds the points: a position read twice keeps the later point,
    // and an id read twice gives the later point the largest id + 1, so the index stays whole.
    void write(OutStream& out) const;
    void read(InStream& in);

private:
    void insertPoint(std::uint16_t position, const Point& point);

    Points gradientPoints;
    Positions idToPosition;
    mutable Stops stopsCache;
};
