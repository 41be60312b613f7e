// Turns a tag into the level assigned to it (not clamped: the level sink clamps).
#pragma once

#include "integrations/transforms/integration_transform.h"

#include "model/integrations/tag_fraction_transform_definition.h"

#include <map>

class TagFractionTransform : public IntegrationTransform
{
public:
    using Definition = TagFractionTransformDefinition;

    TagFractionTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;

private:
    std::map<std::uint32_t, double> m_levels;
};
