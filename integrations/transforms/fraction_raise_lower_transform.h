// Raises or lowers the level the output holds now by a step on every "on" input, within 0..1.
#pragma once

#include "integrations/transforms/integration_transform.h"

#include "model/integrations/fraction_raise_lower_transform_definition.h"

class FractionRaiseLowerTransform : public IntegrationTransform
{
public:
    using Definition = FractionRaiseLowerTransformDefinition;

    FractionRaiseLowerTransform(const Definition& definition,
                                std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;
    bool decidesByNext() const override { return true; }

private:
    double m_step;
};
