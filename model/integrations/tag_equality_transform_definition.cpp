#include "model/integrations/tag_equality_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar tagEqualityTransformDefinitionRegistrar(
    TagEqualityTransformDefinition::staticTypeCode(),
    &Archive::newInstance<TagEqualityTransformDefinition, IntegrationTransformDefinition>);

} // namespace

const IntegrationTransformDefinition::MetaData TagEqualityTransformDefinition::metaData = {
    IntegrationValueType::Tag, IntegrationValueType::OnOff,
    &TagEqualityTransformDefinition::getName, &TagEqualityTransformDefinition::getDescription,
    &TagEqualityTransformDefinition::getEditPrompt};

QString TagEqualityTransformDefinition::getName()
{
    return integrationTr("Matches");
}

QString TagEqualityTransformDefinition::getDescription()
{
    return integrationTr("Test if the tag is a match");
}

QString TagEqualityTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit the Matches properties");
}

TagEqualityTransformDefinition::TagEqualityTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

bool TagEqualityTransformDefinition::referencesAny(const bitvector& tagIds) const
{
    return TransformIdReferences::holds(tagIds, m_tag);
}

void TagEqualityTransformDefinition::removeReferences(const bitvector& tagIds)
{
    TransformIdReferences::clearIfHeld(m_tag, tagIds);
}

void TagEqualityTransformDefinition::streamIn(InStream& in)
{
    quint32 tag = m_tag;
    in >> tag;
    Archive::StreamDetail::checkElement(in);
    m_tag = tag;
}

void TagEqualityTransformDefinition::streamOut(OutStream& out) const
{
    out << static_cast<quint32>(m_tag);
}

std::shared_ptr<IntegrationTransformDefinition> TagEqualityTransformDefinition::clone() const
{
    return std::make_shared<TagEqualityTransformDefinition>(*this);
}
