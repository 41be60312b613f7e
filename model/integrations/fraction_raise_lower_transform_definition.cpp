#include "model/integrations/fraction_raise_lower_transform_definition.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar fractionRaiseLowerTransformDefinitionRegistrar(
    FractionRaiseLowerTransformDefinition::staticTypeCode(),
    &Archive::newInstance<FractionRaiseLowerTransformDefinition, IntegrationTransformDefinition>);

} // namespace

const IntegrationTransformDefinition::MetaData FractionRaiseLowerTransformDefinition::metaData = {
    IntegrationValueType::OnOff, IntegrationValueType::Level,
    &FractionRaiseLowerTransformDefinition::getName,
    &FractionRaiseLowerTransformDefinition::getDescription,
    &FractionRaiseLowerTransformDefinition::getEditPrompt};

QString FractionRaiseLowerTransformDefinition::getName()
{
    return integrationTr("Raise/Lower");
}

QString FractionRaiseLowerTransformDefinition::getDescription()
{
    return integrationTr("Raise or lower the current level");
}

QString FractionRaiseLowerTransformDefinition::getEditPrompt()
{
    return integrationTr("Edit the Raise/Lower properties");
}

FractionRaiseLowerTransformDefinition::FractionRaiseLowerTransformDefinition()
    : IntegrationTransformDefinition(&metaData)
{
}

void FractionRaiseLowerTransformDefinition::streamIn(InStream& in)
{
    double step = m_step;
    in >> step;
    Archive::StreamDetail::checkElement(in);
    m_step = step;
}

void FractionRaiseLowerTransformDefinition::streamOut(OutStream& out) const
{
    out << m_step;
}

std::shared_ptr<IntegrationTransformDefinition> FractionRaiseLowerTransformDefinition::clone() const
{
    return std::make_shared<FractionRaiseLowerTransformDefinition>(*this);
}
