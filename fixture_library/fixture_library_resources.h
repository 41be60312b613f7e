// The fixture library's built-in resources (":/kinet/power_supplies.txt", ":/gobos/..."): they
// live in this static library, which nothing else references by symbol, so every user registers
// them before reading one.
#pragma once

void registerFixtureLibraryResources();
