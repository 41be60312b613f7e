#include "components/lx_engine/playback/element_skew.h"

#include "model/programming/timeline_el.h"

#include "zelkor_core/angles.h"

#include <cmath>
#include <limits>

namespace {

// A quotient whose divisor is 0 (or that is not finite) has no position: 0, start at once.
double skewDefinedOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Truncates towards zero into 32 bits; values beyond the range saturate.
std::int32_t skewTruncateToInt32(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace

void ElementSkew::reset(std::uint32_t newWidth, std::uint32_t newHeight)
{
    *this = ElementSkew();
    width = newWidth;
    height = newHeight;
}

void ElementSkew::fromTimelineElement(const TimelineEl& element, std::uint32_t seed,
                                      std::uint32_t newWidth, std::uint32_t newHeight)
{
    reset(newWidth, newHeight);
    const std::int32_t presetType = element.type();
    if (presetType < first2DPresetType || presetType > last2DPresetType) {
        kind = element.skewType;
        direction = element.skewDirection;
        positions = element.skewSteps;
        groupSize = element.skewGroupSize;
        if (direction == SkewShuffled)
            makeShuffledStepOrder(order, width, seed + 1, std::uint32_t(positions),
                                  std::uint32_t(groupSize));
        return;
    }
    const auto halves = std::uint32_t(element.skewDirection);
    setShape(element.skewType, std::int32_t(halves & 0xFFFF), std::int32_t(halves >> 16));
}

void ElementSkew::fromShape(std::int32_t newKind, std::int32_t angle, std::int32_t newSpread,
                            std::uint32_t newWidth, std::uint32_t newHeight)
{
    reset(newWidth, newHeight);
    setShape(newKind, angle, newSpread);
}

void ElementSkew::setShape(std::int32_t newKind, std::int32_t angle, std::int32_t newSpread)
{
    switch (newKind) {
    case Wipe:
        setWipe(angle, newSpread);
        break;
    case IrisOpen:
    case IrisClose:
        setIris(newKind, newSpread);
        break;
    case CurtainOpen:
    case CurtainClose:
        setCurtain(newKind, angle, newSpread);
        break;
    case RadialWipeCw:
    case RadialWipeCcw:
        setRadialWipe(newKind, angle, newSpread);
        break;
    default:
        kind = None;
        break;
    }
}

double ElementSkew::halfWidth() const
{
    return double(std::uint32_t(width - 1)) * 0.5;
}

double ElementSkew::halfHeight() const
{
    return double(std::uint32_t(height - 1)) * 0.5;
}

void ElementSkew::setLine(std::int32_t angle, bool curtain)
{
    const double hw = halfWidth();
    const double hh = halfHeight();
    const double r = std::sqrt(hw * hw + hh * hh);
    const double radians = Zelkor::degToRad(double(angle));
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    x1 = s * r;
    y1 = c * r;
    x0 = -x1;
    y0 = -y1;
    length = std::sqrt((2 * y1) * (2 * y1) + (2 * x1) * (2 * x1));
    const bool leftHalf = angle >= 90 && angle < 270;
    double cx;
    double cy;
    if (curtain) {
        cx = angle >= 180 ? hw : -hw;
        cy = leftHalf ? -hh : hh;
    } else {
        cx = leftHalf ? -hw : hw;
        cy = angle >= 180 ? hh : -hh;
    }
    reach = std::fabs((2 * x1) * (cy + y1) - (2 * y1) * (cx + x1)) / length;
}

void ElementSkew::setWipe(std::int32_t angle, std::int32_t newSpread)
{
    kind = Wipe;
    setLine(angle, false);
    spread = newSpread;
}

void ElementSkew::setIris(std::int32_t newKind, std::int32_t newSpread)
{
    kind = newKind;
    const double hw = halfWidth();
    const double hh = halfHeight();
    radius = std::sqrt(hw * hw + hh * hh);
    outward = newKind == IrisOpen ? 1 : 0;
    spread = newSpread;
}

void ElementSkew::setCurtain(std::int32_t newKind, std::int32_t angle, std::int32_t newSpread)
{
    kind = newKind;
    closing = newKind == CurtainClose ? 1 : 0;
    setLine(angle, true);
    spread = newSpread;
}

void ElementSkew::setRadialWipe(std::int32_t newKind, std::int32_t newStartAngle,
                                std::int32_t newSpread)
{
    kind = newKind;
    startAngle = newStartAngle;
    spread = newSpread;
}

double ElementSkew::position(std::uint32_t column, std::uint32_t row) const
{
    const double x = (double(column) + 0.5) - double(width) * 0.5;
    const double y = (double(row) + 0.5) - double(height) * 0.5;
    const double yUp = -y;
    switch (kind) {
    case Wipe: {
        const double across = (x1 - x0) * (yUp - y0) + (y0 - y1) * (x - x0);
        return skewDefinedOrZero(0.5 - across / length / reach * 0.5);
    }
    case CurtainOpen:
    case CurtainClose: {
        const double across = (x1 - x0) * (yUp - y0) + (y0 - y1) * (x - x0);
        const double distance = std::fabs(across) / length / reach;
        if (!std::isfinite(distance))
            return 0.0;
        return kind == CurtainOpen ? distance : 1.0 - distance;
    }
    case IrisOpen:
    case IrisClose: {
        const double distance = std::sqrt(x * x + y * y) / radius;
        if (!std::isfinite(distance))
            return 0.0;
        return kind == IrisOpen ? distance : 1.0 - distance;
    }
    case RadialWipeCw:
    case RadialWipeCcw: {
        // The bearing of the grid centre itself is undefined.
        if (x == 0.0 && y == 0.0)
            return 0.0;
        const std::int32_t d = skewTruncateToInt32(Zelkor::radToDeg(std::atan(y / x)));
        const std::int32_t t = d - startAngle + (x < 0.0 ? 630 : 450);
        const double v = double(std::uint32_t(t) % 360u) / 360.0;
        return kind == RadialWipeCw ? v : 1.0 - v;
    }
    default:
        return 0.0;
    }
}

void ElementSkew::skewPixel(std::uint32_t column, std::uint32_t row, std::int32_t& fade,
                            std::int32_t& delay) const
{
    if (kind <= None || kind > RadialWipeCcw)
        return;
    const std::int32_t total = fade;
    const std::uint32_t product = std::uint32_t(total) * std::uint32_t(spread);
    const std::int32_t own = std::int32_t(product / 100u);
    fade = own;
    delay = skewTruncateToInt32(double(std::int64_t(total) - own) * position(column, row));
}

void ElementSkew::skewElement(std::uint32_t index, std::int32_t& fade, std::int32_t& delay) const
{
    if (kind < std::int32_t(SkewSnaps) || kind > std::int32_t(SkewMultispeed))
        return;
    auto time = std::uint32_t(fade);
    auto elementDelay = std::uint32_t(delay);
    computeSkewTiming(SkewType(kind), SkewDirection(direction), time, elementDelay, index, width,
                      order, std::uint32_t(positions), std::uint32_t(groupSize));
    fade = std::int32_t(time);
    delay = std::int32_t(elementDelay);
}
