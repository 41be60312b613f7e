// Turns on/off into one of two scenes; a missing scene stands for no action.
#pragma once

#include "integrations/transforms/integration_transform.h"

#include "model/integrations/scene_pair_transform_definition.h"

class ScenePairTransform : public IntegrationTransform
{
public:
    using Definition = ScenePairTransformDefinition;

    ScenePairTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;

private:
    std::uint32_t m_offScene;
    std::uint32_t m_onScene;
};
