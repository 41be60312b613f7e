#include "model/integrations/scene_lookup_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar sceneLookupTransformDefinitionRegistrar(
    SceneLookupTransformDefinition::staticTypeCode(),
    &Archive::newInstance<SceneLookupTransformDefinition, IntegrationTransformDefinition>);

} // namespace

const IntegrationTransformDefinition::MetaData SceneLookupTransformDefinition::metaData = {
    IntegrationValueType::Number, IntegrationValueType::Scene,
    &SceneLookupTransformDefinition::getName, &SceneLookupTransformDefinition::getDescription,
    &SceneLookupTransformDefinition::getEditPrompt};

QString SceneLookupTransformDefinition::getName()
{
    return integrationTr("Mapping");
}

QString SceneLookupTransformDefinition::getDescription()
{
    return integrationTr("Associate numbers with project scenes");
}

QString SceneLookupTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit scene mapping");
}

SceneLookupTransformDefinition::SceneLookupTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

void SceneLookupTransformDefinition::resize(std::uint32_t count)
{
    TransformIdReferences::resizeList(m_scenes, count);
}

void SceneLookupTransformDefinition::setEntry(std::uint32_t position, std::uint32_t id)
{
    TransformIdReferences::setListEntry(m_scenes, position, id);
}

bool SceneLookupTransformDefinition::referencesAny(const bitvector& sceneIds) const
{
    return TransformIdReferences::anyHeld(m_scenes, sceneIds);
}

void SceneLookupTransformDefinition::removeReferences(const bitvector& sceneIds)
{
    TransformIdReferences::removeHeld(m_scenes, sceneIds);
}

void SceneLookupTransformDefinition::streamIn(InStream& in)
{
    std::vector<std::uint32_t> scenes;
    Archive::readValue(in, scenes);
    Archive::StreamDetail::checkElement(in);
    m_scenes = std::move(scenes);
}

void SceneLookupTransformDefinition::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_scenes);
}

std::shared_ptr<IntegrationTransformDefinition> SceneLookupTransformDefinition::clone() const
{
    return std::make_shared<SceneLookupTransformDefinition>(*this);
}
