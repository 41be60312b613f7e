// The controller's emergency state as an interaction output: on activates the Emergency tag set's
// second tag (its emergency tag), off its first (the normal tag). A set that does not hold
// exactly two tags has neither, and the sink then only logs.
#pragma once

#include "integrations/integration_sink.h"

#include <cstdint>

class AbstractTagEngine;

class EmergencySink : public IntegrationSink
{
public:
    struct Tags
    {
        std::uint32_t normal = 0xFFFFFFFFu;
        std::uint32_t emergency = 0xFFFFFFFFu;
    };

    EmergencySink(std::uint32_t tagSetId, AbstractTagEngine& tags);

    // The normal and emergency tags of an Emergency set of exactly two tags; none otherwise.
    static Tags tagsOf(std::uint32_t tagSetId);

    IntegrationValue currentValue(QStringList& log) override;
    void apply(const IntegrationValue& value, QStringList& log) override;

private:
    AbstractTagEngine& m_engine;
    Tags m_tags;
};
