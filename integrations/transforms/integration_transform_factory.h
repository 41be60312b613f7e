// Builds the runtime transform of a transform definition: a table from the address of a
// definition class's metadata record to the builder of its transform class. A definition
// class without a registered builder gives no transform.
#pragma once

#include "model/integrations/integration_transform_definition.h"

#include <functional>
#include <map>
#include <memory>

class IntegrationSink;
class IntegrationTransform;

class IntegrationTransformFactory
{
public:
    using Builder = std::function<std::shared_ptr<IntegrationTransform>(
        const IntegrationTransformDefinition&, std::shared_ptr<IntegrationSink>)>;

    // Registers the transform class T, built from its definition class T::Definition.
    template <class T> void addTransform()
    {
        addTransform(&T::Definition::metaData, [](const IntegrationTransformDefinition& definition,
                                                  std::shared_ptr<IntegrationSink> next) {
            return std::make_shared<T>(static_cast<const typename T::Definition&>(definition),
                                       std::move(next));
        });
    }
    void addTransform(const IntegrationTransformDefinition::MetaData* metaData, Builder builder);

    // Null for a definition class that is not registered.
    std::shared_ptr<IntegrationTransform> create(const IntegrationTransformDefinition& definition,
                                                 std::shared_ptr<IntegrationSink> next) const;

private:
    std::map<const IntegrationTransformDefinition::MetaData*, Builder> m_builders;
};
