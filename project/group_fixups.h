// The group fix-ups of older projects (steps 20, 21, 31, 32 and 39 of fixupProject): plain
// groups whose fixtures share one space become space groups with a pixel matrix, generic model
// keys move to their current modes, members of vanished or DALI fixtures go, the default groups
// of archives before version 300 are replaced by one group per fixture model, and DALI fixture
// keys carry the fixture's current DALI device type.
#pragma once

#include <cstdint>
#include <map>

// Fixture id -> the space of its drawings (fixture instances), or 0xFFFFFFFF when they lie in
// different spaces; fixtures without drawings are absent.
std::map<std::uint32_t, std::uint32_t> fixtureSpaces(int dbId);
