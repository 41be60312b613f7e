// Where the operations add the channel footprint of a fixture when a patch edit is checked
// against a controller's channel capacity. The output layer's patch usage calculator implements
// it; tests record the calls.
#pragma once

#include <cstdint>

class PatchUsageSink
{
public:
    virtual ~PatchUsageSink() = default;

    // Adds the footprint of every element of the fixture's model at the start address of the
    // universe; elementField names the patch group whose channels count.
    virtual void addFixture(std::uint32_t fixtureId, std::uint32_t universeId,
                            std::uint16_t startAddress, std::uint32_t elementField) = 0;
};
