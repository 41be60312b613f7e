#include "model/integrations/tag_fraction_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar tagFractionTransformDefinitionRegistrar(
    TagFractionTransformDefinition::staticTypeCode(),
    &Archive::newInstance<TagFractionTransformDefinition, IntegrationTransformDefinition>);

} // namespace

const IntegrationTransformDefinition::MetaData TagFractionTransformDefinition::metaData = {
    IntegrationValueType::Tag, IntegrationValueType::Level,
    &TagFractionTransformDefinition::getName, &TagFractionTransformDefinition::getDescription,
    &TagFractionTransformDefinition::getEditPrompt};

QString TagFractionTransformDefinition::getName()
{
    return integrationTr("Level");
}

QString TagFractionTransformDefinition::getDescription()
{
    return integrationTr("Get a level for a tag");
}

QString TagFractionTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit the Level properties");
}

TagFractionTransformDefinition::TagFractionTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

std::optional<double> TagFractionTransformDefinition::level(std::uint32_t tagId) const
{
    const auto found = m_levels.find(tagId);
    if (found == m_levels.end())
        return std::nullopt;
    return found->second;
}

void TagFractionTransformDefinition::setLevel(std::uint32_t tagId, double level)
{
    m_levels[tagId] = level;
}

void TagFractionTransformDefinition::clearLevel(std::uint32_t tagId)
{
    m_levels.erase(tagId);
}

bool TagFractionTransformDefinition::referencesAny(const bitvector& tagIds) const
{
    return TransformIdReferences::anyKeyHeld(m_levels, tagIds);
}

void TagFractionTransformDefinition::removeReferences(const bitvector& tagIds)
{
    TransformIdReferences::removeHeldKeys(m_levels, tagIds);
}

void TagFractionTransformDefinition::streamIn(InStream& in)
{
    std::map<std::uint32_t, double> levels;
    Archive::readValue(in, levels);
    Archive::StreamDetail::checkElement(in);
    m_levels = std::move(levels);
}

void TagFractionTransformDefinition::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_levels);
}

std::shared_ptr<IntegrationTransformDefinition> TagFractionTransformDefinition::clone() const
{
    return std::make_shared<TagFractionTransformDefinition>(*this);
}
