// A runtime endpoint that produces interaction values: the interaction engine asks it on every
// tick whether a new value waits and, if so, takes it with a describing log sentence. Owned
// through shared pointers by the engine part that made it and by the interaction engine.
#pragma once

#include "model/integrations/integration_property_key.h"
#include "model/integrations/integration_value.h"

#include <QStringList>

#include <optional>

class IntegrationSource
{
public:
    explicit IntegrationSource(const IntegrationPropertyKey& key) : m_key(key) {}
    virtual ~IntegrationSource();

    // A new value waits to be taken.
    virtual bool hasChanged() const = 0;
    // Clears the changed report, appends the describing sentence and answers the value.
    virtual IntegrationValue takeValue(QStringList& log) = 0;
    // The value the source holds (the one taken last, or the one waiting), with its describing
    // sentence and without touching the changed report; nothing where it holds none. Where the
    // engine reset what a sink had set, the value is handed to that sink again.
    virtual std::optional<IntegrationValue> heldValue(QStringList& log);

    const IntegrationPropertyKey& key() const { return m_key; }

private:
    IntegrationPropertyKey m_key;
};
