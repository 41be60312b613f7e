#include "model/integrations/flip_bool_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar flipBoolTransformDefinitionRegistrar(
    FlipBoolTransformDefinition::staticTypeCode(),
    &Archive::newInstance<FlipBoolTransformDefinition, IntegrationTransformDefinition>);

[[maybe_unused]] const int flipBoolTransformDefinitionTriggerMetaType =
    qRegisterMetaType<FlipBoolTransformDefinition::Trigger>("FlipBoolTransformDefinition::Trigger");

} // namespace

const IntegrationTransformDefinition::MetaData FlipBoolTransformDefinition::metaData = {
    IntegrationValueType::OnOff, IntegrationValueType::OnOff, &FlipBoolTransformDefinition::getName,
    &FlipBoolTransformDefinition::getDescription, &FlipBoolTransformDefinition::getEditPrompt};

QString FlipBoolTransformDefinition::getName()
{
    return integrationTr("Flip");
}

QString FlipBoolTransformDefinition::getDescription()
{
    return integrationTr("Flip the output");
}

QString FlipBoolTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit the Flip properties");
}

FlipBoolTransformDefinition::FlipBoolTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

void FlipBoolTransformDefinition::streamIn(InStream& in)
{
    quint8 trigger = m_trigger;
    in >> trigger;
    Archive::StreamDetail::checkElement(in);
    m_trigger = trigger;
}

void FlipBoolTransformDefinition::streamOut(OutStream& out) const
{
    out << static_cast<quint8>(m_trigger);
}

std::shared_ptr<IntegrationTransformDefinition> FlipBoolTransformDefinition::clone() const
{
    return std::make_shared<FlipBoolTransformDefinition>(*this);
}
