// The intensity master of one space as an interaction input: the space engine marks it changed
// whenever it changes the master, and the level is read from the engine when taken.
#pragma once

#include "integrations/integration_source.h"

#include <cstdint>

class SpaceIntensityMasterSource : public IntegrationSource
{
public:
    explicit SpaceIntensityMasterSource(std::uint32_t spaceId);

    bool hasChanged() const override { return m_changed; }
    IntegrationValue takeValue(QStringList& log) override;

    void markChanged() { m_changed = true; }

private:
    std::uint32_t m_faderKey;
    bool m_changed = false;
};
