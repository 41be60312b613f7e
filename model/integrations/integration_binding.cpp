#include "model/integrations/integration_binding.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/polymorphic_slot.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    integrationBindingRegistrar(IntegrationBinding::staticTypeCode(),
                                &Archive::newInstance<IntegrationBinding, Archive::ObjectBase>);

bool isTagOrScene(IntegrationValueType type)
{
    return type == IntegrationValueType::Tag || type == IntegrationValueType::Scene;
}

} // namespace

void IntegrationBinding::setSource(const IntegrationPropertyKey& key)
{
    m_source = key;
    if (!m_source.isComplete())
        m_transform.reset();
}

void IntegrationBinding::setSink(const IntegrationPropertyKey& key)
{
    m_sink = key;
    if (!m_sink.isComplete())
        m_transform.reset();
}

IntegrationBinding::Problems IntegrationBinding::problems() const
{
    Problems found = 0;
    if (!m_source.isComplete())
        found |= NoInput;
    if (!m_sink.isComplete())
        found |= NoOutput;
    if (m_source == m_sink)
        found |= SameInputAndOutput;
    const IntegrationValueType sourceType = integrationPropertyValueType(m_source.propertyId);
    const IntegrationValueType sinkType = integrationPropertyValueType(m_sink.propertyId);
    if (m_transform) {
        // A transform must take exactly the source's type; none takes Any.
        if (sourceType != m_transform->inputType() || sinkType != m_transform->outputType())
            found |= InvalidProperties;
    } else if (sourceType != sinkType) {
        found |= MissingProperties;
    } else if (isTagOrScene(sourceType) && !m_source.sameProvider(m_sink)) {
        found |= OutputIgnoresInput;
    }
    return found;
}

void IntegrationBinding::streamIn(InStream& in)
{
    IntegrationPropertyKey source;
    IntegrationPropertyKey sink;
    std::shared_ptr<IntegrationTransformDefinition> transform;
    Archive::readValue(in, source);
    Archive::readValue(in, sink);
    Archive::readObjectSlot<IntegrationTransformDefinition, IntegrationTransformDefinition>(
        in, transform);
    m_source = source;
    m_sink = sink;
    m_transform = std::move(transform);
}

void IntegrationBinding::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_source);
    Archive::writeValue(out, m_sink);
    Archive::writeObjectSlot(out, m_transform.get());
}

IntegrationBinding* IntegrationBinding::clone() const
{
    auto* copy = new IntegrationBinding(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
