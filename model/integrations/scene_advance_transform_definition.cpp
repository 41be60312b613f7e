#include "model/integrations/scene_advance_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar sceneAdvanceTransformDefinitionRegistrar(
    SceneAdvanceTransformDefinition::staticTypeCode(),
    &Archive::newInstance<SceneAdvanceTransformDefinition, IntegrationTransformDefinition>);

[[maybe_unused]] const int sceneAdvanceTransformDefinitionContentMetaType =
    qRegisterMetaType<SceneAdvanceTransformDefinition::Content>(
        "SceneAdvanceTransformDefinition::Content");

[[maybe_unused]] const int sceneAdvanceTransformDefinitionModeMetaType =
    qRegisterMetaType<SceneAdvanceTransformDefinition::Mode>(
        "SceneAdvanceTransformDefinition::Mode");

} // namespace

const IntegrationTransformDefinition::MetaData SceneAdvanceTransformDefinition::metaData = {
    IntegrationValueType::OnOff, IntegrationValueType::Scene,
    &SceneAdvanceTransformDefinition::getName, &SceneAdvanceTransformDefinition::getDescription,
    &SceneAdvanceTransformDefinition::getEditPrompt};

QString SceneAdvanceTransformDefinition::getName()
{
    return integrationTr("Advance");
}

QString SceneAdvanceTransformDefinition::getDescription()
{
    return integrationTr("Advance to the next scene");
}

QString SceneAdvanceTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit the Advance properties");
}

SceneAdvanceTransformDefinition::SceneAdvanceTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

bool SceneAdvanceTransformDefinition::referencesAny(const bitvector& sceneIds) const
{
    return TransformIdReferences::anyHeld(m_scenes, sceneIds);
}

void SceneAdvanceTransformDefinition::removeReferences(const bitvector& sceneIds)
{
    TransformIdReferences::removeHeld(m_scenes, sceneIds);
}

void SceneAdvanceTransformDefinition::streamIn(InStream& in)
{
    std::vector<std::uint32_t> scenes;
    quint8 content = m_content;
    quint8 mode = m_mode;
    Archive::readValue(in, scenes);
    in >> content;
    in >> mode;
    Archive::StreamDetail::checkElement(in);
    m_scenes = std::move(scenes);
    m_content = content;
    m_mode = mode;
}

void SceneAdvanceTransformDefinition::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_scenes);
    out << static_cast<quint8>(m_content);
    out << static_cast<quint8>(m_mode);
}

std::shared_ptr<IntegrationTransformDefinition> SceneAdvanceTransformDefinition::clone() const
{
    return std::make_shared<SceneAdvanceTransformDefinition>(*this);
}
