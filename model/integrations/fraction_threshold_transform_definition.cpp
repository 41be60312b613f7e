#include "model/integrations/fraction_threshold_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar fractionThresholdTransformDefinitionRegistrar(
    FractionThresholdTransformDefinition::staticTypeCode(),
    &Archive::newInstance<FractionThresholdTransformDefinition, IntegrationTransformDefinition>);

} // namespace

const IntegrationTransformDefinition::MetaData FractionThresholdTransformDefinition::metaData = {
    IntegrationValueType::Level, IntegrationValueType::OnOff,
    &FractionThresholdTransformDefinition::getName,
    &FractionThresholdTransformDefinition::getDescription,
    &FractionThresholdTransformDefinition::getEditPrompt};

QString FractionThresholdTransformDefinition::getName()
{
    return integrationTr("Threshold");
}

QString FractionThresholdTransformDefinition::getDescription()
{
    return integrationTr("Test if the level has crossed a threshold");
}

QString FractionThresholdTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit the Threshold properties");
}

FractionThresholdTransformDefinition::FractionThresholdTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

void FractionThresholdTransformDefinition::streamIn(InStream& in)
{
    double threshold = m_threshold;
    bool above = m_above;
    in >> threshold;
    in >> above;
    Archive::StreamDetail::checkElement(in);
    m_threshold = threshold;
    m_above = above;
}

void FractionThresholdTransformDefinition::streamOut(OutStream& out) const
{
    out << m_threshold;
    out << m_above;
}

std::shared_ptr<IntegrationTransformDefinition> FractionThresholdTransformDefinition::clone() const
{
    return std::make_shared<FractionThresholdTransformDefinition>(*this);
}
