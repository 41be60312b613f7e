// One trigger, condition or action template of an IO-module configuration: name, aliases, icon
// and its property list, whose properties take captured variables for conditions and actions.
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_trigger_condition_action_template.h"

#include "zelkor_core/software_version.h"

#include <cstdint>

class IoMTriggerConditionActionTemplateParser final
    : public IoMJsonParserBase<IoMTriggerConditionActionTemplate>
{
public:
    IoMTriggerConditionActionTemplateParser(const SoftwareVersion& version, std::uint8_t type)
        : apiVersion(version), templateType(type)
    {
    }

    void parseObject(const QJsonObject& json, IoMTriggerConditionActionTemplate& out,
                     QStringList& errors) override;

    SoftwareVersion apiVersion;
    std::uint8_t templateType;
};
