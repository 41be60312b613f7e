// The active tag of one tag set as an interaction output: a tag of that set is activated through
// the tag engine with the set's own fade.
#pragma once

#include "integrations/integration_sink.h"

#include <cstdint>

class AbstractTagEngine;

class ActiveTagSink : public IntegrationSink
{
public:
    ActiveTagSink(std::uint32_t tagSetId, AbstractTagEngine& tags);

    IntegrationValue currentValue(QStringList& log) override;
    // Tags of other sets and -1 are ignored without a sentence.
    void apply(const IntegrationValue& value, QStringList& log) override;

private:
    AbstractTagEngine& m_tags;
};
