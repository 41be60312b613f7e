// The active scene of one space as an interaction output: a scene id of that space is started
// with its own fade.
#pragma once

#include "integrations/integration_sink.h"

#include <cstdint>

class ActiveSceneSink : public IntegrationSink
{
public:
    explicit ActiveSceneSink(std::uint32_t spaceId);

    IntegrationValue currentValue(QStringList& log) override;
    // Scenes of other spaces, ids that name no scene and -1 are ignored without a sentence.
    void apply(const IntegrationValue& value, QStringList& log) override;
};
