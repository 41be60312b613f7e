#include "model/integrations/scene_equality_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar sceneEqualityTransformDefinitionRegistrar(
    SceneEqualityTransformDefinition::staticTypeCode(),
    &Archive::newInstance<SceneEqualityTransformDefinition, IntegrationTransformDefinition>);

} // namespace

const IntegrationTransformDefinition::MetaData SceneEqualityTransformDefinition::metaData = {
    IntegrationValueType::Scene, IntegrationValueType::OnOff,
    &SceneEqualityTransformDefinition::getName, &SceneEqualityTransformDefinition::getDescription,
    &SceneEqualityTransformDefinition::getEditPrompt};

QString SceneEqualityTransformDefinition::getName()
{
    return integrationTr("Scene match");
}

QString SceneEqualityTransformDefinition::getDescription()
{
    return integrationTr("Test if the scene is a match");
}

QString SceneEqualityTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit the Scene match properties");
}

SceneEqualityTransformDefinition::SceneEqualityTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

bool SceneEqualityTransformDefinition::referencesAny(const bitvector& sceneIds) const
{
    return TransformIdReferences::holds(sceneIds, m_scene);
}

void SceneEqualityTransformDefinition::removeReferences(const bitvector& sceneIds)
{
    TransformIdReferences::clearIfHeld(m_scene, sceneIds);
}

void SceneEqualityTransformDefinition::streamIn(InStream& in)
{
    quint32 scene = m_scene;
    in >> scene;
    Archive::StreamDetail::checkElement(in);
    m_scene = scene;
}

void SceneEqualityTransformDefinition::streamOut(OutStream& out) const
{
    out << static_cast<quint32>(m_scene);
}

std::shared_ptr<IntegrationTransformDefinition> SceneEqualityTransformDefinition::clone() const
{
    return std::make_shared<SceneEqualityTransformDefinition>(*this);
}
