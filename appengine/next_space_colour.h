// The colours given to new spaces and space groups: a cycle of ten opaque colours, skipping the
// parent space's own colour so that a child never looks like its parent. The application
// engine keeps the cursor (member 82); the space and group creation commands take colours here.
#pragma once

#include <cstdint>

class TovikAppEngine;

// The next colour (ARGB) of the cycle at the cursor that differs from the parent's colour (the
// cycle's colour at the start when all ten match); the cursor is left just past it.
std::uint32_t nextSpaceColour(int& cursor, std::uint32_t parentSpaceId);
// The same over the engine's cursor.
std::uint32_t nextSpaceColour(TovikAppEngine& engine, std::uint32_t parentSpaceId);
