#include "model/integrations/scene_number_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar sceneNumberTransformDefinitionRegistrar(
    SceneNumberTransformDefinition::staticTypeCode(),
    &Archive::newInstance<SceneNumberTransformDefinition, IntegrationTransformDefinition>);

} // namespace

const IntegrationTransformDefinition::MetaData SceneNumberTransformDefinition::metaData = {
    IntegrationValueType::Scene, IntegrationValueType::Number,
    &SceneNumberTransformDefinition::getName, &SceneNumberTransformDefinition::getDescription,
    &SceneNumberTransformDefinition::getEditPrompt};

QString SceneNumberTransformDefinition::getName()
{
    return integrationTr("Number");
}

QString SceneNumberTransformDefinition::getDescription()
{
    return integrationTr("Assign a number to a scene");
}

QString SceneNumberTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit the Number properties");
}

SceneNumberTransformDefinition::SceneNumberTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

std::optional<std::int32_t> SceneNumberTransformDefinition::number(std::uint32_t sceneId) const
{
    const auto found = m_numbers.find(sceneId);
    if (found == m_numbers.end())
        return std::nullopt;
    return found->second;
}

void SceneNumberTransformDefinition::setNumber(std::uint32_t sceneId, std::int32_t number)
{
    if (number >= m_minimum && number <= m_maximum)
        m_numbers[sceneId] = number;
}

void SceneNumberTransformDefinition::clearNumber(std::uint32_t sceneId)
{
    m_numbers.erase(sceneId);
}

void SceneNumberTransformDefinition::setRange(std::int32_t minimum, std::int32_t maximum)
{
    if (maximum < minimum || (minimum == m_minimum && maximum == m_maximum))
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    for (auto it = m_numbers.begin(); it != m_numbers.end();)
        it = (it->second < minimum || it->second > maximum) ? m_numbers.erase(it) : std::next(it);
}

bool SceneNumberTransformDefinition::referencesAny(const bitvector& sceneIds) const
{
    return TransformIdReferences::anyKeyHeld(m_numbers, sceneIds);
}

void SceneNumberTransformDefinition::removeReferences(const bitvector& sceneIds)
{
    TransformIdReferences::removeHeldKeys(m_numbers, sceneIds);
}

void SceneNumberTransformDefinition::streamIn(InStream& in)
{
    qint32 minimum = m_minimum;
    qint32 maximum = m_maximum;
    std::map<std::uint32_t, std::int32_t> numbers;
    in >> minimum;
    in >> maximum;
    Archive::readValue(in, numbers);
    Archive::StreamDetail::checkElement(in);
    m_minimum = minimum;
    m_maximum = maximum;
    m_numbers = std::move(numbers);
}

void SceneNumberTransformDefinition::streamOut(OutStream& out) const
{
    out << static_cast<qint32>(m_minimum);
    out << static_cast<qint32>(m_maximum);
    Archive::writeValue(out, m_numbers);
}

std::shared_ptr<IntegrationTransformDefinition> SceneNumberTransformDefinition::clone() const
{
    return std::make_shared<SceneNumberTransformDefinition>(*this);
}
