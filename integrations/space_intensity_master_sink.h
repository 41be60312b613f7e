// The intensity master of one space as an interaction output: a level clamped to 0..1 is set
// at once, without fade or delay. A level that is not a finite number is refused like a value
// of the wrong alternative.
#pragma once

#include "integrations/integration_sink.h"

#include <cstdint>

class SpaceIntensityMasterSink : public IntegrationSink
{
public:
    explicit SpaceIntensityMasterSink(std::uint32_t spaceId);

    IntegrationValue currentValue(QStringList& log) override;
    void apply(const IntegrationValue& value, QStringList& log) override;

private:
    std::uint32_t m_faderKey;
};
