// Turns on/off into one of two tags; a missing tag stands for no action.
#pragma once

#include "integrations/transforms/integration_transform.h"

#include "model/integrations/tag_pair_transform_definition.h"

class TagPairTransform : public IntegrationTransform
{
public:
    using Definition = TagPairTransformDefinition;

    TagPairTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;

private:
    std::uint32_t m_offTag;
    std::uint32_t m_onTag;
};
