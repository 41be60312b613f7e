#include "model/integrations/fraction_pair_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar fractionPairTransformDefinitionRegistrar(
    FractionPairTransformDefinition::staticTypeCode(),
    &Archive::newInstance<FractionPairTransformDefinition, IntegrationTransformDefinition>);

} // namespace

const IntegrationTransformDefinition::MetaData FractionPairTransformDefinition::metaData = {
    IntegrationValueType::OnOff, IntegrationValueType::Level,
    &FractionPairTransformDefinition::getName, &FractionPairTransformDefinition::getDescription,
    &FractionPairTransformDefinition::getEditPrompt};

QString FractionPairTransformDefinition::getName()
{
    return integrationTr("Toggle");
}

QString FractionPairTransformDefinition::getDescription()
{
    return integrationTr("Toggle between two values");
}

QString FractionPairTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit the Toggle properties");
}

FractionPairTransformDefinition::FractionPairTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

void FractionPairTransformDefinition::streamIn(InStream& in)
{
    double offLevel = m_offLevel;
    double onLevel = m_onLevel;
    in >> offLevel;
    in >> onLevel;
    Archive::StreamDetail::checkElement(in);
    m_offLevel = offLevel;
    m_onLevel = onLevel;
}

void FractionPairTransformDefinition::streamOut(OutStream& out) const
{
    out << m_offLevel;
    out << m_onLevel;
}

std::shared_ptr<IntegrationTransformDefinition> FractionPairTransformDefinition::clone() const
{
    return std::make_shared<FractionPairTransformDefinition>(*this);
}
