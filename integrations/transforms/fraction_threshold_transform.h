// Turns a level into on/off by comparing it with a threshold (NaN counts as below).
#pragma once

#include "integrations/transforms/integration_transform.h"

#include "model/integrations/fraction_threshold_transform_definition.h"

class FractionThresholdTransform : public IntegrationTransform
{
public:
    using Definition = FractionThresholdTransformDefinition;

    FractionThresholdTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;

private:
    double m_threshold;
    bool m_above;
};
