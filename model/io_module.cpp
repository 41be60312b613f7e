#include "model/io_module.h"

#include "model/io_m_meta_types.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    ioModuleRegistrar(IoModule::staticTypeCode(),
                      &Archive::newInstance<IoModule, Archive::ObjectBase>);

} // namespace

QVariant IoModule::propertyValue(const QString& name) const
{
    const auto found = m_propertyValues.find(name);
    return found == m_propertyValues.end() ? QVariant() : found->second;
}

void IoModule::setPropertyValue(const QString& name, const QString& text)
{
    m_propertyValues[name] = QVariant(text);
}

void IoModule::setPropertyValues(const Properties& values)
{
    if (&values != &m_propertyValues)
        m_propertyValues = values;
}

void IoModule::streamIn(InStream& in)
{
    registerIoMMetaTypes();
    QString path, name;
    QUuid uuid;
    in >> path >> uuid >> name;
    Archive::StreamDetail::checkElement(in);
    Properties properties;
    Archive::readValue(in, properties);
    m_packagePath = path;
    m_uuid = uuid;
    m_name = name;
    m_propertyValues = std::move(properties);
}

void IoModule::streamOut(OutStream& out) const
{
    registerIoMMetaTypes();
    out << m_packagePath << m_uuid << m_name;
    Archive::writeValue(out, m_propertyValues);
}

IoModule* IoModule::clone() const
{
    auto* copy = new IoModule(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
