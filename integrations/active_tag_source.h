// The active tag of one tag set (not of the Emergency kind) as an interaction input: the tag
// engine reports each tag that becomes active, and the source hands it on once per change.
#pragma once

#include "integrations/cached_value_integration_source.h"

#include <cstdint>

class ActiveTagSource : public CachedValueIntegrationSource<std::uint32_t>
{
public:
    explicit ActiveTagSource(std::uint32_t tagSetId);

    void describe(std::uint32_t tagId, QStringList& log) override;
    IntegrationValue makeValue(std::uint32_t tagId) override;
};
