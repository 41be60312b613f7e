#include "model/integrations/tag_pair_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar tagPairTransformDefinitionRegistrar(
    TagPairTransformDefinition::staticTypeCode(),
    &Archive::newInstance<TagPairTransformDefinition, IntegrationTransformDefinition>);

} // namespace

const IntegrationTransformDefinition::MetaData TagPairTransformDefinition::metaData = {
    IntegrationValueType::OnOff, IntegrationValueType::Tag, &TagPairTransformDefinition::getName,
    &TagPairTransformDefinition::getDescription, &TagPairTransformDefinition::getEditPrompt};

QString TagPairTransformDefinition::getName()
{
    return integrationTr("Toggle");
}

QString TagPairTransformDefinition::getDescription()
{
    return integrationTr("Toggle between two tags");
}

QString TagPairTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit the Toggle properties");
}

TagPairTransformDefinition::TagPairTransformDefinition() : IntegrationTransformDefinition(&metaData)
{
}

bool TagPairTransformDefinition::referencesAny(const bitvector& tagIds) const
{
    return TransformIdReferences::holds(tagIds, m_offTag) ||
           TransformIdReferences::holds(tagIds, m_onTag);
}

void TagPairTransformDefinition::removeReferences(const bitvector& tagIds)
{
    TransformIdReferences::clearIfHeld(m_offTag, tagIds);
    TransformIdReferences::clearIfHeld(m_onTag, tagIds);
}

void TagPairTransformDefinition::streamIn(InStream& in)
{
    quint32 offTag = m_offTag;
    quint32 onTag = m_onTag;
    in >> offTag;
    in >> onTag;
    Archive::StreamDetail::checkElement(in);
    m_offTag = offTag;
    m_onTag = onTag;
}

void TagPairTransformDefinition::streamOut(OutStream& out) const
{
    out << static_cast<quint32>(m_offTag);
    out << static_cast<quint32>(m_onTag);
}

std::shared_ptr<IntegrationTransformDefinition> TagPairTransformDefinition::clone() const
{
    return std::make_shared<TagPairTransformDefinition>(*this);
}
