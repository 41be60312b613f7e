// A runtime transform between an interaction's source and its sink: a sink itself that converts
// each value it receives and hands the result to the sink behind it (next). Some transforms
// decide by what next holds now. Built from a transform definition by the factory, always in a
// shared pointer; a transform copies what it needs of its definition at construction.
#pragma once

#include "integrations/integration_sink.h"

#include <memory>

class IntegrationTransform : public IntegrationSink,
                             public std::enable_shared_from_this<IntegrationSink>
{
public:
    explicit IntegrationTransform(std::shared_ptr<IntegrationSink> next);

    // A transform holds no value of its own.
    IntegrationValue currentValue(QStringList& log) override;
    // Converts and passes the result on, also when it is none.
    void apply(const IntegrationValue& value, QStringList& log) override;
    virtual IntegrationValue transform(const IntegrationValue& value, QStringList& log) = 0;
    // True where the result depends on what next holds now or on chance (a flip, a raise or
    // lower, an advance): the same value given twice may act twice.
    virtual bool decidesByNext() const { return false; }

    const std::shared_ptr<IntegrationSink>& next() const { return m_next; }

protected:
    // What next holds now, with its describing sentence; none without next.
    IntegrationValue nextValue(QStringList& log) const;

private:
    std::shared_ptr<IntegrationSink> m_next;
};
