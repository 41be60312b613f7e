#include "model/io_module.h"

#include "model/io_m_meta_types.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <stdexcept>

namespace {

const Archive::ModelFactoryRegistrar
    ioModuleRegistrar(IoModule::staticTypeCode(),
                      &Archive::newInstance<IoModule, Archive::ObjectBase>);

constexpr quint16 lastModuleVersionWithoutPackagePath = 138;
constexpr quint16 firstModuleVersionWithPropertyValues = 150;

IoModule::Properties defaultPropertyValues(const IoMConfiguration::PropertyTemplates& properties)
{
    IoModule::Properties values;
    for (const IoMPropertyTemplate& property : properties)
        values[property.name] = property.defaultValue();
    return values;
}

} // namespace

IoModule::IoModule(const IoModule& other)
    : Archive::ObjectBase(other), m_packagePath(other.m_packagePath), m_package(other.m_package),
      m_configuration(other.m_configuration), m_templateIndices(other.m_templateIndices),
      m_templateIds(other.m_templateIds), m_propertyValues(other.m_propertyValues)
{
    id = Archive::INVALID_OBJECT;
}

const IoMConfiguration::TypeTemplates& IoModule::findTemplates(std::uint32_t kind) const
{
    static const IoMConfiguration::TypeTemplates none;
    const auto& templates = m_configuration.templates();
    const auto found = templates.find(kind);
    return found == templates.end() ? none : found->second;
}

const IoMTriggerConditionActionTemplate& IoModule::findTemplate(const IoMTypeKey& key) const
{
    const auto found = m_templateIndices.find(key);
    if (found == m_templateIndices.end())
        throw std::out_of_range("IoModule::findTemplate: no template for the type key");
    return findTemplates(key.kind).at(found->second);
}

std::uint16_t IoModule::templateId(std::uint32_t kind, std::uint16_t index) const
{
    const auto ofKind = m_templateIds.find(kind);
    if (ofKind == m_templateIds.end())
        return noTemplateId;
    const auto found = ofKind->second.find(index);
    return found == ofKind->second.end() ? noTemplateId : found->second;
}

IoModule::Properties IoModule::defaultInstancePropertyValues() const
{
    return defaultPropertyValues(m_configuration.instanceProperties());
}

IoModule::Properties IoModule::defaultModulePropertyValues() const
{
    return defaultPropertyValues(m_configuration.moduleProperties());
}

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

std::uint16_t IoModule::templateIndex(const IoMTypeKey& key) const
{
    const auto found = m_templateIndices.find(key);
    return found == m_templateIndices.end() ? noTemplateIndex : found->second;
}

std::uint16_t IoModule::assignTemplateId(const IoMTypeKey& key, std::uint16_t index)
{
    m_templateIndices[key] = index;
    m_templateIds[key.kind][index] = key.id;
    return key.id;
}

void IoModule::clearTemplateIds()
{
    m_templateIndices.clear();
    m_templateIds.clear();
}

void IoModule::streamIn(InStream& in)
{
    registerIoMMetaTypes();
    QString path;
    in >> path;
    if (in.version <= lastModuleVersionWithoutPackagePath)
        path.clear();
    IoMPackage package;
    Archive::readValue(in, package);
    IoMConfiguration configuration;
    Archive::readValue(in, configuration);
    TemplateIndices indices;
    Archive::readValue(in, indices);
    TemplateIds ids;
    Archive::readValue(in, ids);
    Properties properties;
    if (in.version >= firstModuleVersionWithPropertyValues)
        Archive::readValue(in, properties);
    in.throwIfFailed();
    m_packagePath = path;
    m_package = std::move(package);
    m_configuration = std::move(configuration);
    m_templateIndices = std::move(indices);
    m_templateIds = std::move(ids);
    m_propertyValues = std::move(properties);
}

void IoModule::streamOut(OutStream& out) const
{
    registerIoMMetaTypes();
    out << m_packagePath;
    Archive::writeValue(out, m_package);
    Archive::writeValue(out, m_configuration);
    Archive::writeValue(out, m_templateIndices);
    Archive::writeValue(out, m_templateIds);
    Archive::writeValue(out, m_propertyValues);
}

IoModule* IoModule::clone() const
{
    return new IoModule(*this);
}
