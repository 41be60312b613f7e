#include "model/integrations/scene_pair_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar scenePairTransformDefinitionRegistrar(
    ScenePairTransformDefinition::staticTypeCode(),
    &Archive::newInstance<ScenePairTransformDefinition, IntegrationTransformDefinition>);

} // namespace

const IntegrationTransformDefinition::MetaData ScenePairTransformDefinition::metaData = {
    IntegrationValueType::OnOff, IntegrationValueType::Scene,
    &ScenePairTransformDefinition::getName, &ScenePairTransformDefinition::getDescription,
    &ScenePairTransformDefinition::getEditPrompt};

QString ScenePairTransformDefinition::getName()
{
    return integrationTr("Toggle");
}

QString ScenePairTransformDefinition::getDescription()
{
    return integrationTr("Toggle between two scenes");
}

QString ScenePairTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit the Toggle properties");
}

ScenePairTransformDefinition::ScenePairTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

bool ScenePairTransformDefinition::referencesAny(const bitvector& sceneIds) const
{
    return TransformIdReferences::holds(sceneIds, m_offScene) ||
           TransformIdReferences::holds(sceneIds, m_onScene);
}

void ScenePairTransformDefinition::removeReferences(const bitvector& sceneIds)
{
    TransformIdReferences::clearIfHeld(m_offScene, sceneIds);
    TransformIdReferences::clearIfHeld(m_onScene, sceneIds);
}

void ScenePairTransformDefinition::streamIn(InStream& in)
{
    quint32 offScene = m_offScene;
    quint32 onScene = m_onScene;
    in >> offScene;
    in >> onScene;
    Archive::StreamDetail::checkElement(in);
    m_offScene = offScene;
    m_onScene = onScene;
}

void ScenePairTransformDefinition::streamOut(OutStream& out) const
{
    out << static_cast<quint32>(m_offScene);
    out << static_cast<quint32>(m_onScene);
}

std::shared_ptr<IntegrationTransformDefinition> ScenePairTransformDefinition::clone() const
{
    return std::make_shared<ScenePairTransformDefinition>(*this);
}
