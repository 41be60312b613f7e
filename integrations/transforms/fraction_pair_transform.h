// Turns on/off into one of two levels; a level of the lowest double stands for no action.
#pragma once

#include "integrations/transforms/integration_transform.h"

#include "model/integrations/fraction_pair_transform_definition.h"

class FractionPairTransform : public IntegrationTransform
{
public:
    using Definition = FractionPairTransformDefinition;

    FractionPairTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;

private:
    double m_offLevel;
    double m_onLevel;
};
