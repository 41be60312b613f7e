#include "model/dali_device_instances.h"

#include "protocols/dali/dali_part103_texts.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>
#include <QStringList>

#include <set>

namespace {

const Archive::ModelFactoryRegistrar
    daliDeviceInstancesRegistrar(DaliDeviceInstances::staticTypeCode(),
                                 &Archive::newInstance<DaliDeviceInstances>);

constexpr quint16 firstVersionWithDeviceFlags = 689;

} // namespace

void DaliDeviceInstances::setFlags(std::uint8_t flags)
{
    m_flags = flags;
    m_description.reset();
}

void DaliDeviceInstances::reset(std::uint8_t count)
{
    m_instanceCount = count;
    m_instances.clear();
    m_description.reset();
}

DaliInstanceInfo DaliDeviceInstances::instance(std::uint8_t number) const
{
    const auto found = m_instances.find(number);
    return found == m_instances.end() ? DaliInstanceInfo() : found->second;
}

void DaliDeviceInstances::setInstanceType(std::uint8_t number, std::uint8_t type)
{
    m_instances[number].instanceType = type;
    m_description.reset();
}

DaliInstanceInfo& DaliDeviceInstances::instanceAt(std::uint16_t instance)
{
    return m_instances[std::uint8_t(instance >> 8)];
}

void DaliDeviceInstances::setInstanceEnabled(std::uint16_t instance, bool enabled)
{
    instanceAt(instance).instanceEnabled = enabled;
}

void DaliDeviceInstances::setInstancePrimaryGroup(std::uint16_t instance, std::uint16_t group)
{
    instanceAt(instance).primaryGroup = std::uint8_t(group >> 8);
}

void DaliDeviceInstances::setInstanceEventScheme(std::uint16_t instance, std::int32_t scheme)
{
    instanceAt(instance).eventScheme = scheme;
}

void DaliDeviceInstances::setInstanceEventPriority(std::uint16_t instance, std::uint8_t priority)
{
    instanceAt(instance).eventPriority = priority;
}

void DaliDeviceInstances::setInstanceEventFilter(std::uint16_t instance, std::uint16_t filterType,
                                                 std::uint32_t filter)
{
    DaliInstanceInfo& info = instanceAt(instance);
    info.loadedInstanceType = std::uint8_t(filterType);
    info.setEventFilter(filter);
}

QString DaliDeviceInstances::description() const
{
    if (m_description)
        return *m_description;
    std::set<std::uint8_t> types;
    for (const auto& entry : m_instances) {
        if (entry.second.instanceType != DaliInstanceInfo::noType)
            types.insert(entry.second.instanceType);
    }
    QStringList names;
    for (std::uint8_t type : types)
        names.append(Dali::Part103::instanceTypeName(type));
    names.sort(Qt::CaseSensitive);
    if (m_flags & applicationControllerFlag)
        names.prepend(QCoreApplication::translate("DaliDeviceInstances", "Application Controller"));
    m_description = names.isEmpty() ? QCoreApplication::translate("DaliDeviceInstances", "Unknown")
                                    : names.join(QStringLiteral(" + "));
    return *m_description;
}

void DaliDeviceInstances::write(OutStream& out) const
{
    out << static_cast<quint8>(m_instanceCount);
    Archive::writeValue(out, m_instances);
    out << static_cast<quint8>(m_flags);
}

void DaliDeviceInstances::read(InStream& in)
{
    quint8 count = 0;
    in >> count;
    Archive::StreamDetail::checkElement(in);
    Instances instances;
    Archive::readValue(in, instances);
    quint8 flags = 0;
    if (in.version >= firstVersionWithDeviceFlags) {
        in >> flags;
        Archive::StreamDetail::checkElement(in);
    }
    m_instanceCount = count;
    m_instances = std::move(instances);
    m_flags = flags;
    m_description.reset();
}
