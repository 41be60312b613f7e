// Turns a number into the tag assigned to it in a numbered list (from 0).
#pragma once

#include "integrations/transforms/integration_transform.h"

#include "model/integrations/tag_lookup_transform_definition.h"

#include <vector>

class TagLookupTransform : public IntegrationTransform
{
public:
    using Definition = TagLookupTransformDefinition;

    TagLookupTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;

private:
    std::vector<std::uint32_t> m_tags;
};
