// Helpers of the controller, station and universe fix-ups that the look fix-ups share. The steps
// themselves are declared in project/fixup_steps.h.
#pragma once

#include <cstdint>

// The first element of the fixture as the calling thread sees it; Archive::INVALID_OBJECT for a
// fixture that does not exist or has no elements.
std::uint32_t currentFirstFixtureElement(int dbId, std::uint32_t fixtureId);
