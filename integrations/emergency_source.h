// The controller's emergency state as an interaction input: the tag engine reports the active
// tag of the Emergency tag set, and the state is on while that is the set's emergency tag. A set
// that does not hold exactly two tags gives empty values only.
#pragma once

#include "integrations/cached_value_integration_source.h"

#include <cstdint>

class EmergencySource : public CachedValueIntegrationSource<std::uint32_t>
{
public:
    explicit EmergencySource(std::uint32_t tagSetId);

    void describe(std::uint32_t tagId, QStringList& log) override;
    IntegrationValue makeValue(std::uint32_t tagId) override;

private:
    std::uint32_t m_emergencyTag;
};
