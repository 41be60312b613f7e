// ElementSkew: spreads one transition of total time T over the fixture elements or pixels it
// covers, so that each gets its own fade and delay inside T. One dimension (the skew types of
// the programming model, over the elements in their order) forwards to computeSkewTiming; two
// dimensions (wipes, irises, curtains and radial wipes over a W x H grid) are computed here from
// the pixel's position relative to the grid centre. Everything but the per-pixel quotient is
// computed when the record is built, because the frame-array build and the pixel-matrix
// playbacks ask it for every pixel.
#pragma once

#include "model/programming/skew_timing.h"

#include <cstdint>

class TimelineEl;

class ElementSkew
{
public:
    // The two-dimensional skew kinds.
    enum Kind2D : std::int32_t {
        None = 0,
        Wipe = 1,
        IrisOpen = 2,
        IrisClose = 3,
        RadialWipeCw = 4,
        CurtainOpen = 5,
        CurtainClose = 6,
        RadialWipeCcw = 7
    };
    // Preset types of the two-dimensional family.
    static constexpr std::int32_t first2DPresetType = 200;
    static constexpr std::int32_t last2DPresetType = 219;
    // The height of a record built for one dimension.
    static constexpr std::uint32_t oneDimension = 0xFFFFFFFFu;

    // Resets the record to kind 0 over width x height and builds it from the element's skew
    // settings: its skew type, direction, steps and group size for one dimension (the seed feeds
    // the "Shuffled" order), or for a preset type 200-219 its 2D kind with the angle in the low
    // and the spread in the high half of its direction.
    void fromTimelineElement(const TimelineEl& element, std::uint32_t seed, std::uint32_t width,
                             std::uint32_t height);
    // Resets the record and builds a two-dimensional skew; a kind outside 1-7 leaves kind 0.
    void fromShape(std::int32_t kind, std::int32_t angle, std::int32_t spread, std::uint32_t width,
                   std::uint32_t height);

    // Rebuild the payload of one kind on a record whose width and height are set.
    void setWipe(std::int32_t angle, std::int32_t spread);
    void setIris(std::int32_t kind, std::int32_t spread);
    void setCurtain(std::int32_t kind, std::int32_t angle, std::int32_t spread);
    void setRadialWipe(std::int32_t kind, std::int32_t startAngle, std::int32_t spread);

    // Two-dimensional query: fade holds T on entry and the pixel's fade on return, delay its
    // delay. Kind 0 or above 7 leaves both untouched. The caller sets delay to 0 first.
    void skewPixel(std::uint32_t column, std::uint32_t row, std::int32_t& fade,
                   std::int32_t& delay) const;
    // The pixel's position in the transition, 0 (starts at once) to 1 (finishes at T); 0 where
    // the grid has no extent along the skew (a 1 x 1 iris, zero reach, the radial centre).
    double position(std::uint32_t column, std::uint32_t row) const;
    // One-dimensional query for the element at index; kinds outside 1-6 leave both untouched.
    void skewElement(std::uint32_t index, std::int32_t& fade, std::int32_t& delay) const;

    // Payload: one dimension.
    std::int32_t direction = 0;
    std::int32_t positions = 0;
    std::int32_t groupSize = 0;
    // Payload: two dimensions (the fields a kind does not use stay 0).
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double length = 0.0;
    double reach = 0.0;
    double radius = 0.0;
    std::int32_t outward = 0;
    std::int32_t closing = 0;
    std::int32_t startAngle = 0;
    std::int32_t spread = 0;

    std::int32_t kind = 0;
    std::uint32_t width = 0;
    std::uint32_t height = oneDimension;
    SkewStepOrder order;

private:
    void reset(std::uint32_t newWidth, std::uint32_t newHeight);
    void setShape(std::int32_t newKind, std::int32_t angle, std::int32_t newSpread);
    // The wipe/curtain line and its reach from the corner (cx, cy).
    void setLine(std::int32_t angle, bool curtain);
    double halfWidth() const;
    double halfHeight() const;
};
