// Flips an on/off output: an input that matches the trigger (on, off, or any) gives the negation
// of what the output holds now.
#pragma once

#include "integrations/transforms/integration_transform.h"

#include "model/integrations/flip_bool_transform_definition.h"

#include <optional>

class FlipBoolTransform : public IntegrationTransform
{
public:
    using Definition = FlipBoolTransformDefinition;

    FlipBoolTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;
    bool decidesByNext() const override { return true; }

private:
    // True for Trigger On, false for Off, empty for Any.
    std::optional<bool> m_match;
};
