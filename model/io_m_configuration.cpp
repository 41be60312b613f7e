#include "model/io_m_configuration.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    ioMConfigurationRegistrar(IoMConfiguration::staticTypeCode(),
                              &Archive::newInstance<IoMConfiguration>);

constexpr quint16 lastConfigurationVersionWithActionVariableFixUp = 142;
constexpr quint16 firstConfigurationVersionWithModuleProperties = 150;
constexpr quint16 firstConfigurationVersionWithStatusVariables = 206;
constexpr quint16 firstConfigurationVersionWithIcon = 207;
constexpr quint16 lastConfigurationVersionWithoutTemplateKind = 539;

constexpr std::uint32_t triggerKind = 16;
constexpr std::uint32_t conditionKind = 17;
constexpr std::uint32_t actionKind = 18;

// The kind byte a template takes from the list it sits in.
std::uint8_t templateKindOfList(std::uint32_t kind)
{
    switch (kind) {
    case triggerKind:
        return 0;
    case conditionKind:
        return 1;
    case actionKind:
        return 2;
    default:
        return IoMTriggerConditionActionTemplate::noKind;
    }
}

void enableVariables(IoMConfiguration::TypeTemplates& templates)
{
    for (IoMTriggerConditionActionTemplate& type : templates)
        for (IoMPropertyTemplate& property : type.properties)
            property.variablesEnabled = true;
}

} // namespace

void IoMConfiguration::addInstanceProperty(const IoMPropertyTemplate& property)
{
    m_instanceProperties.push_back(property);
}

void IoMConfiguration::addModuleProperty(const IoMPropertyTemplate& property)
{
    m_moduleProperties.push_back(property);
}

void IoMConfiguration::setTemplates(std::uint32_t kind, const TypeTemplates& templates)
{
    m_templates[kind] = templates;
}

void IoMConfiguration::addInstanceStatusVariable(const IoMInstanceStatusVariable& variable)
{
    m_instanceStatusVariables.push_back(variable);
}

void IoMConfiguration::write(OutStream& out) const
{
    out << m_shortName;
    Archive::writeValue(out, m_instanceProperties);
    Archive::writeValue(out, m_moduleProperties);
    Archive::writeValue(out, m_templates);
    out << m_triggersCanMatchAnyInstance;
    Archive::writeValue(out, m_instanceStatusVariables);
    out << m_icon;
}

void IoMConfiguration::read(InStream& in)
{
    *this = IoMConfiguration();
    const quint16 version = in.version;
    in >> m_shortName;
    Archive::readValue(in, m_instanceProperties);
    if (version >= firstConfigurationVersionWithModuleProperties)
        Archive::readValue(in, m_moduleProperties);
    Archive::readValue(in, m_templates);
    applyOlderStreamFixUps(version);
    if (version < firstConfigurationVersionWithModuleProperties)
        return;
    in >> m_triggersCanMatchAnyInstance;
    if (version >= firstConfigurationVersionWithStatusVariables)
        Archive::readValue(in, m_instanceStatusVariables);
    if (version >= firstConfigurationVersionWithIcon)
        in >> m_icon;
}

void IoMConfiguration::applyOlderStreamFixUps(quint16 version)
{
    if (version > lastConfigurationVersionWithoutTemplateKind)
        return;
    for (auto& entry : m_templates)
        for (IoMTriggerConditionActionTemplate& type : entry.second)
            type.kind = templateKindOfList(entry.first);
    // Conditions (and, in the oldest streams, actions) always took captured variables.
    if (auto conditions = m_templates.find(conditionKind); conditions != m_templates.end())
        enableVariables(conditions->second);
    if (version <= lastConfigurationVersionWithActionVariableFixUp) {
        if (auto actions = m_templates.find(actionKind); actions != m_templates.end())
            enableVariables(actions->second);
    }
}

bool IoMConfiguration::operator==(const IoMConfiguration& other) const
{
    return m_shortName == other.m_shortName && m_icon == other.m_icon &&
           m_instanceProperties == other.m_instanceProperties &&
           m_moduleProperties == other.m_moduleProperties && m_templates == other.m_templates &&
           m_triggersCanMatchAnyInstance == other.m_triggersCanMatchAnyInstance &&
           m_instanceStatusVariables == other.m_instanceStatusVariables;
}
