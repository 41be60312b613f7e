#include "model/integrations/tag_lookup_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar tagLookupTransformDefinitionRegistrar(
    TagLookupTransformDefinition::staticTypeCode(),
    &Archive::newInstance<TagLookupTransformDefinition, IntegrationTransformDefinition>);

} // namespace

const IntegrationTransformDefinition::MetaData TagLookupTransformDefinition::metaData = {
    IntegrationValueType::Number, IntegrationValueType::Tag, &TagLookupTransformDefinition::getName,
    &TagLookupTransformDefinition::getDescription, &TagLookupTransformDefinition::getEditPrompt};

QString TagLookupTransformDefinition::getName()
{
    return integrationTr("Mapping");
}

QString TagLookupTransformDefinition::getDescription()
{
    return integrationTr("Associate numbers with project tags");
}

QString TagLookupTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit tag mapping");
}

TagLookupTransformDefinition::TagLookupTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

void TagLookupTransformDefinition::resize(std::uint32_t count)
{
    TransformIdReferences::resizeList(m_tags, count);
}

void TagLookupTransformDefinition::setEntry(std::uint32_t position, std::uint32_t id)
{
    TransformIdReferences::setListEntry(m_tags, position, id);
}

bool TagLookupTransformDefinition::referencesAny(const bitvector& tagIds) const
{
    return TransformIdReferences::anyHeld(m_tags, tagIds);
}

void TagLookupTransformDefinition::removeReferences(const bitvector& tagIds)
{
    TransformIdReferences::removeHeld(m_tags, tagIds);
}

void TagLookupTransformDefinition::streamIn(InStream& in)
{
    std::vector<std::uint32_t> tags;
    Archive::readValue(in, tags);
    Archive::StreamDetail::checkElement(in);
    m_tags = std::move(tags);
}

void TagLookupTransformDefinition::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_tags);
}

std::shared_ptr<IntegrationTransformDefinition> TagLookupTransformDefinition::clone() const
{
    return std::make_shared<TagLookupTransformDefinition>(*this);
}
