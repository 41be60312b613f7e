#include "model/io_m_instance.h"

#include "model/io_m_meta_types.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    ioMInstanceRegistrar(IoMInstance::staticTypeCode(),
                         &Archive::newInstance<IoMInstance, Archive::ObjectBase>);

constexpr quint16 firstInstanceVersionWithAuxiliaryValue = 142;
constexpr quint16 firstInstanceVersionWithTaggedUserId = 300;

} // namespace

QVariant IoMInstance::propertyValue(const QString& name) const
{
    const auto found = m_propertyValues.find(name);
    return found == m_propertyValues.end() ? QVariant() : found->second;
}

void IoMInstance::setPropertyValue(const QString& name, const QString& text)
{
    m_propertyValues[name] = QVariant(text);
}

void IoMInstance::setPropertyValues(const Properties& values)
{
    if (&values != &m_propertyValues)
        m_propertyValues = values;
}

void IoMInstance::streamIn(InStream& in)
{
    registerIoMMetaTypes();
    quint32 moduleId = 0;
    in >> moduleId;
    qint32 auxiliary = -4;
    if (in.version >= firstInstanceVersionWithAuxiliaryValue) {
        quint32 stored = 0;
        in >> stored;
        auxiliary = qint32(stored);
    }
    Archive::StreamDetail::checkElement(in);
    Properties properties;
    Archive::readValue(in, properties);
    UserObjectId userId;
    if (in.version >= firstInstanceVersionWithTaggedUserId) {
        Archive::readValue(in, userId);
    } else {
        QString name;
        quint16 number = 0;
        in >> name >> number;
        Archive::StreamDetail::checkElement(in);
        userId = UserObjectId(number, name);
    }
    m_moduleId = moduleId;
    m_auxiliaryValue = auxiliary;
    m_propertyValues = std::move(properties);
    m_userId = userId;
}

void IoMInstance::streamOut(OutStream& out) const
{
    registerIoMMetaTypes();
    out << static_cast<quint32>(m_moduleId) << static_cast<quint32>(m_auxiliaryValue);
    Archive::writeValue(out, m_propertyValues);
    Archive::writeValue(out, m_userId);
}

IoMInstance* IoMInstance::clone() const
{
    auto* copy = new IoMInstance(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
