#include "integrations/transforms/integration_transform_factory.h"

#include "integrations/transforms/integration_transform.h"

void IntegrationTransformFactory::addTransform(
    const IntegrationTransformDefinition::MetaData* metaData, Builder builder)
{
    m_builders[metaData] = std::move(builder);
}

std::shared_ptr<IntegrationTransform>
IntegrationTransformFactory::create(const IntegrationTransformDefinition& definition,
                                    std::shared_ptr<IntegrationSink> next) const
{
    const auto found = m_builders.find(&definition.classMetaData());
    return found == m_builders.end() ? nullptr : found->second(definition, std::move(next));
}
