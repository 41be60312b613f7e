#include "model/integrations/tag_advance_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar tagAdvanceTransformDefinitionRegistrar(
    TagAdvanceTransformDefinition::staticTypeCode(),
    &Archive::newInstance<TagAdvanceTransformDefinition, IntegrationTransformDefinition>);

[[maybe_unused]] const int tagAdvanceTransformDefinitionContentMetaType =
    qRegisterMetaType<TagAdvanceTransformDefinition::Content>(
        "TagAdvanceTransformDefinition::Content");

[[maybe_unused]] const int tagAdvanceTransformDefinitionModeMetaType =
    qRegisterMetaType<TagAdvanceTransformDefinition::Mode>("TagAdvanceTransformDefinition::Mode");

} // namespace

const IntegrationTransformDefinition::MetaData TagAdvanceTransformDefinition::metaData = {
    IntegrationValueType::OnOff, IntegrationValueType::Tag, &TagAdvanceTransformDefinition::getName,
    &TagAdvanceTransformDefinition::getDescription, &TagAdvanceTransformDefinition::getEditPrompt};

QString TagAdvanceTransformDefinition::getName()
{
    return integrationTr("Advance");
}

QString TagAdvanceTransformDefinition::getDescription()
{
    return integrationTr("Advance to the next tag");
}

QString TagAdvanceTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit the Advance properties");
}

TagAdvanceTransformDefinition::TagAdvanceTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

bool TagAdvanceTransformDefinition::referencesAny(const bitvector& tagIds) const
{
    return TransformIdReferences::anyHeld(m_tags, tagIds);
}

void TagAdvanceTransformDefinition::removeReferences(const bitvector& tagIds)
{
    TransformIdReferences::removeHeld(m_tags, tagIds);
}

void TagAdvanceTransformDefinition::streamIn(InStream& in)
{
    std::vector<std::uint32_t> tags;
    quint8 content = m_content;
    quint8 mode = m_mode;
    Archive::readValue(in, tags);
    in >> content;
    in >> mode;
    Archive::StreamDetail::checkElement(in);
    m_tags = std::move(tags);
    m_content = content;
    m_mode = mode;
}

void TagAdvanceTransformDefinition::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_tags);
    out << static_cast<quint8>(m_content);
    out << static_cast<quint8>(m_mode);
}

std::shared_ptr<IntegrationTransformDefinition> TagAdvanceTransformDefinition::clone() const
{
    return std::make_shared<TagAdvanceTransformDefinition>(*this);
}
