// On while the input tag is the chosen one.
#pragma once

#include "integrations/transforms/integration_transform.h"

#include "model/integrations/tag_equality_transform_definition.h"

class TagEqualityTransform : public IntegrationTransform
{
public:
    using Definition = TagEqualityTransformDefinition;

    TagEqualityTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;

private:
    std::uint32_t m_tag;
};
