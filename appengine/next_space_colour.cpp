#include "appengine/next_space_colour.h"

#include "appengine/tovik_app_engine.h"

#include "model/space.h"

#include "archive/const_object_ptr.h"

#include <array>

namespace {

constexpr std::array<std::uint32_t, 10> spaceColourCycle{
    0xFFEE1C25, 0xFFF58225, 0xFFFEF102, 0xFF70BE44, 0xFF03A45E,
    0xFF00ACAC, 0xFF0465B2, 0xFF21409A, 0xFF592F93, 0xFFA3218E};

constexpr int cycleLength = int(spaceColourCycle.size());

} // namespace

std::uint32_t nextSpaceColour(int& cursor, std::uint32_t parentSpaceId)
{
    std::uint32_t parentColour = 0;
    if (parentSpaceId != Archive::INVALID_OBJECT) {
        if (const auto parent = Archive::ConstObjectPtr<Space>::findCurrent(parentSpaceId))
            parentColour = parent->getColour();
    }
    // A cursor out of range (set from outside) starts the cycle again.
    if (cursor < 0 || cursor >= cycleLength)
        cursor = 0;
    const int start = cursor;
    std::uint32_t colour = 0;
    do {
        colour = spaceColourCycle[std::size_t(cursor)];
        cursor = (cursor + 1) % cycleLength;
    } while (colour == parentColour && cursor != start);
    return colour;
}

std::uint32_t nextSpaceColour(TovikAppEngine& engine, std::uint32_t parentSpaceId)
{
    int cursor = engine.nextSpaceColourIndex();
    const std::uint32_t colour = nextSpaceColour(cursor, parentSpaceId);
    engine.setNextSpaceColourIndex(cursor);
    return colour;
}
