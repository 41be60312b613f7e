// Turns a number into the scene assigned to it in a numbered list (from 0).
#pragma once

#include "integrations/transforms/integration_transform.h"

#include "model/integrations/scene_lookup_transform_definition.h"

#include <vector>

class SceneLookupTransform : public IntegrationTransform
{
public:
    using Definition = SceneLookupTransformDefinition;

    SceneLookupTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;

private:
    std::vector<std::uint32_t> m_scenes;
};
