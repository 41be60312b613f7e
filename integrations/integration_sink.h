// A runtime endpoint that consumes interaction values by acting on the playback engine; the
// runtime transforms are sinks too. A sink ignores the empty value and reports a value of an
// alternative it does not take in the interaction log; it never throws for one.
#pragma once

#include "model/integrations/integration_property_key.h"
#include "model/integrations/integration_value.h"

#include <QStringList>

class IntegrationSink
{
public:
    IntegrationSink() = default;
    explicit IntegrationSink(const IntegrationPropertyKey& key) : m_key(key) {}
    virtual ~IntegrationSink();

    // What the sink's target holds now, with a describing sentence.
    virtual IntegrationValue currentValue(QStringList& log) = 0;
    virtual void apply(const IntegrationValue& value, QStringList& log) = 0;

    const IntegrationPropertyKey& key() const { return m_key; }

private:
    IntegrationPropertyKey m_key;
};
