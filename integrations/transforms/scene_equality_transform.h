// On while the input scene is the chosen one.
#pragma once

#include "integrations/transforms/integration_transform.h"

#include "model/integrations/scene_equality_transform_definition.h"

class SceneEqualityTransform : public IntegrationTransform
{
public:
    using Definition = SceneEqualityTransformDefinition;

    SceneEqualityTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;

private:
    std::uint32_t m_scene;
};
