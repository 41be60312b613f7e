// What an IO module offers, from its configuration file: the short name and icon, the property
// templates of the module and of each instance, the trigger (16), condition (17) and action
// (18) templates, whether a trigger may name no instance, and the status variables of each
// instance. Lists keep package order: a template's index is its position in its kind's list.
#pragma once

#include "model/io_m_instance_status_variable.h"
#include "model/io_m_property_template.h"
#include "model/io_m_trigger_condition_action_template.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class InStream;
class OutStream;

class IoMConfiguration
{
public:
    static constexpr int staticTypeCode() { return 280; }

    using PropertyTemplates = std::vector<IoMPropertyTemplate>;
    using TypeTemplates = std::vector<IoMTriggerConditionActionTemplate>;
    using Templates = std::map<std::uint32_t, TypeTemplates>;
    using StatusVariables = std::vector<IoMInstanceStatusVariable>;

    const QString& shortName() const { return m_shortName; }
    void setShortName(const QString& name) { m_shortName = name; }
    const QString& icon() const { return m_icon; }
    void setIcon(const QString& icon) { m_icon = icon; }

    const PropertyTemplates& instanceProperties() const { return m_instanceProperties; }
    void addInstanceProperty(const IoMPropertyTemplate& property);
    const PropertyTemplates& moduleProperties() const { return m_moduleProperties; }
    void addModuleProperty(const IoMPropertyTemplate& property);

    const Templates& templates() const { return m_templates; }
    // Creates the kind's entry when missing and replaces its list.
    void setTemplates(std::uint32_t kind, const TypeTemplates& templates);

    bool triggersCanMatchAnyInstance() const { return m_triggersCanMatchAnyInstance; }
    void setTriggersCanMatchAnyInstance(bool can) { m_triggersCanMatchAnyInstance = can; }

    const StatusVariables& instanceStatusVariables() const { return m_instanceStatusVariables; }
    void addInstanceStatusVariable(const IoMInstanceStatusVariable& variable);

    // Short name, instance properties, module properties (from version 150), the templates by
    // kind, then (from 150) the any-instance flag, the status variables (from 206) and the icon
    // (from 207). Streams up to 539 get each template's kind byte from its list, and the
    // condition (and, up to 142, the action) properties take captured variables.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const IoMConfiguration& other) const;
    bool operator!=(const IoMConfiguration& other) const { return !(*this == other); }

private:
    void applyOlderStreamFixUps(quint16 version);

    QString m_shortName;
    QString m_icon;
    PropertyTemplates m_instanceProperties;
    PropertyTemplates m_moduleProperties;
    Templates m_templates;
    bool m_triggersCanMatchAnyInstance = false;
    StatusVariables m_instanceStatusVariables;
};
