#include "model/programming/colour_gradient.h"

#include "zelkor_core/assertions.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/rgb_data_stream.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const Archive::ModelFactoryRegistrar colourGradientRegistrar(ColourGradient::staticTypeCode(),
                                                             &Archive::newInstance<ColourGradient>);

constexpr std::uint16_t newPointWord = 0x8000;
constexpr int lastGradientPosition = 0xFFFF;

[[noreturn]] void throwInvalidLookup()
{
    throw std::runtime_error("Invalid colour gradient point lookup");
}

std::uint16_t positionOfFraction(double fraction)
{
    const double product = std::trunc(fraction * 65535.0);
    if (!std::isfinite(product) || std::fabs(product) >= 9.2e18)
        return 0;
    return std::uint16_t(std::int64_t(product) & 0xFFFF);
}

// floor((m * 65536 + 128) / 255) for the brightest of red, green and blue.
std::uint32_t intensityOf(const RGBData& colour)
{
    const std::uint32_t m = std::max({colour.red, colour.green, colour.blue});
    return (m * 65536u + 128u) / 255u;
}

// Red, green and blue scaled so that the brightest is 255 (truncating), as interpolation uses.
RGBData scaledToFull(RGBData colour, std::uint32_t intensity)
{
    if (intensity == 0)
        return colour;
    for (std::uint8_t* c : {&colour.red, &colour.green, &colour.blue})
        *c = std::uint8_t(std::min<std::uint32_t>(255u, std::uint32_t(*c) * 65536u / intensity));
    return colour;
}

// A single point's colour at full brightness (rounding); intensity receives its brightness.
RGBData normalisedPointColour(RGBData colour, std::uint32_t* intensity)
{
    const std::uint32_t i = intensityOf(colour);
    if (intensity)
        *intensity = i;
    if (i == 0)
        return colour;
    for (std::uint8_t* c : {&colour.red, &colour.green, &colour.blue})
        *c = std::uint8_t(
            std::min<std::uint32_t>(255u, (std::uint32_t(*c) * 65536u + (i + 1) / 2) / i));
    return colour;
}

std::uint8_t interpolateChannel(std::uint8_t a, std::uint8_t b, float x)
{
    const int value = int(a) + int((int(b) - int(a)) * x);
    return std::uint8_t(std::clamp(value, 0, 255));
}

} // namespace

ColourGradient::ColourGradient(const Stops& stops)
{
    for (const auto& [fraction, colour] : stops)
        addPoint(positionOfFraction(fraction), colour);
}

void ColourGradient::clear()
{
    gradientPoints.clear();
    idToPosition.clear();
    stopsCache.clear();
}

void ColourGradient::insertPoint(std::uint16_t position, const Point& point)
{
    gradientPoints[position] = point;
    idToPosition[point.id] = position;
}

std::uint32_t ColourGradient::addPoint(std::uint16_t position, const RGBData& colour)
{
    stopsCache.clear();
    const auto existing = gradientPoints.find(position);
    if (existing != gradientPoints.end()) {
        if (colour.isComplete())
            existing->second.colour = colour;
        return existing->second.id;
    }
    Point point;
    point.id = idToPosition.empty() ? 0 : idToPosition.rbegin()->first + 1;
    point.word = newPointWord;
    if (colour.isComplete()) {
        point.colour = colour;
    } else if (gradientPoints.empty()) {
        point.colour = RGBData(255, 255, 255, 255, 128, RGBData::AllChannels);
    } else {
        const auto above = gradientPoints.upper_bound(position);
        point.colour = above != gradientPoints.end() ? above->second.colour
                                                     : gradientPoints.rbegin()->second.colour;
    }
    insertPoint(position, point);
    return point.id;
}

void ColourGradient::removePoint(std::uint32_t id)
{
    const auto iPosition = idToPosition.find(id);
    ZELKOR_ASSERT(iPosition != idToPosition.end());
    const auto iPoint = gradientPoints.find(iPosition->second);
    ZELKOR_ASSERT(iPoint != gradientPoints.end());
    gradientPoints.erase(iPoint);
    idToPosition.erase(iPosition);
    stopsCache.clear();
}

const ColourGradient::Point& ColourGradient::getPoint(std::uint32_t id) const
{
    const auto iPosition = idToPosition.find(id);
    if (iPosition == idToPosition.end())
        throwInvalidLookup();
    const auto iPoint = gradientPoints.find(iPosition->second);
    if (iPoint == gradientPoints.end())
        throwInvalidLookup();
    return iPoint->second;
}

std::uint16_t ColourGradient::getPosition(std::uint32_t id) const
{
    const auto iPosition = idToPosition.find(id);
    if (iPosition == idToPosition.end() || gradientPoints.count(iPosition->second) == 0)
        throwInvalidLookup();
    return iPosition->second;
}

std::uint16_t ColourGradient::movePoint(std::uint32_t id, std::int16_t delta)
{
    const auto iPosition = idToPosition.find(id);
    ZELKOR_ASSERT(iPosition != idToPosition.end());
    const auto iPoint = gradientPoints.find(iPosition->second);
    ZELKOR_ASSERT(iPoint != gradientPoints.end());
    const int p = iPosition->second;
    if (delta == 0)
        return std::uint16_t(p);
    const int target = std::clamp(p + int(delta), 0, lastGradientPosition);
    if (target == p)
        return std::uint16_t(p);
    int step = target > p ? 1 : -1;
    int t = target;
    while (gradientPoints.count(std::uint16_t(t)) != 0) {
        if (t == p)
            return std::uint16_t(p);
        if (t == 0) {
            step = 1;
            t = target;
        }
        if (t == lastGradientPosition) {
            step = -1;
            t = target;
        }
        t += step;
    }
    const Point point = iPoint->second;
    gradientPoints.erase(iPoint);
    insertPoint(std::uint16_t(t), point);
    stopsCache.clear();
    return std::uint16_t(t);
}

void ColourGradient::setPointColour(std::uint32_t id, const RGBData& colour)
{
    const auto iPosition = idToPosition.find(id);
    ZELKOR_ASSERT(iPosition != idToPosition.end());
    const auto iPoint = gradientPoints.find(iPosition->second);
    ZELKOR_ASSERT(iPoint != gradientPoints.end());
    iPoint->second.colour = colour;
    stopsCache.clear();
}

RGBData ColourGradient::colourAt(std::uint16_t position, bool normalise,
                                 std::uint32_t* intensity) const
{
    if (gradientPoints.empty())
        return RGBData();
    const auto pointColour = [&](const RGBData& colour) {
        return normalise ? normalisedPointColour(colour, intensity) : colour;
    };
    if (gradientPoints.size() == 1)
        return pointColour(gradientPoints.begin()->second.colour);
    const auto b = gradientPoints.lower_bound(position);
    if (b == gradientPoints.end())
        return pointColour(gradientPoints.rbegin()->second.colour);
    if (b->first == position || b == gradientPoints.begin())
        return pointColour(b->second.colour);
    const auto a = std::prev(b);
    const float x = float(position - a->first) / float(b->first - a->first);
    RGBData from = a->second.colour;
    RGBData to = b->second.colour;
    if (normalise) {
        const std::uint32_t intensityA = intensityOf(from);
        const std::uint32_t intensityB = intensityOf(to);
        from = scaledToFull(from, intensityA);
        to = scaledToFull(to, intensityB);
        if (intensity)
            *intensity = std::uint32_t(
                std::int64_t(intensityA) +
                std::int64_t((std::int64_t(intensityB) - std::int64_t(intensityA)) * x));
    }
    RGBData result;
    result.red = interpolateChannel(from.red, to.red, x);
    result.green = interpolateChannel(from.green, to.green, x);
    result.blue = interpolateChannel(from.blue, to.blue, x);
    result.level = 255;
    result.temperature =
        interpolateChannel(a->second.colour.temperature, b->second.colour.temperature, x);
    result.mask = RGBData::AllChannels;
    return result;
}

const ColourGradient::Stops& ColourGradient::stops() const
{
    if (stopsCache.empty())
        for (const auto& [position, point] : gradientPoints)
            stopsCache[double(position) / 65535.0] = point.colour;
    return stopsCache;
}

bool ColourGradient::operator==(const ColourGradient& other) const
{
    return gradientPoints == other.gradientPoints && idToPosition == other.idToPosition;
}

void ColourGradient::write(OutStream& out) const
{
    out << quint16(gradientPoints.size());
    for (const auto& [position, point] : gradientPoints)
        out << quint16(position) << quint16(point.id) << point.colour << quint16(point.word);
}

void ColourGradient::read(InStream& in)
{
    quint16 count = 0;
    in >> count;
    in.throwIfFailed();
    for (quint16 i = 0; i < count; ++i) {
        quint16 position = 0;
        quint16 storedId = 0;
        Point point;
        quint16 word = 0;
        in >> position >> storedId >> point.colour >> word;
        in.throwIfFailed();
        point.word = word;
        const auto earlier = gradientPoints.find(position);
        if (earlier != gradientPoints.end()) {
            idToPosition.erase(earlier->second.id);
            gradientPoints.erase(earlier);
        }
        point.id = storedId;
        if (idToPosition.count(point.id) != 0)
            point.id = idToPosition.rbegin()->first + 1;
        insertPoint(position, point);
    }
    stopsCache.clear();
}
