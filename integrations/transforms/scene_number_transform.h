// Turns a scene into the number assigned to it.
#pragma once

#include "integrations/transforms/integration_transform.h"

#include "model/integrations/scene_number_transform_definition.h"

#include <map>

class SceneNumberTransform : public IntegrationTransform
{
public:
    using Definition = SceneNumberTransformDefinition;

    SceneNumberTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;

private:
    std::map<std::uint32_t, std::int32_t> m_numbers;
};
