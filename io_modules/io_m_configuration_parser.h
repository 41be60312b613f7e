// The configuration file of an IO-module package: short name, icon, module and instance
// properties, the trigger, condition and action templates, the any-instance flag and the
// instance status variables. Which keys are read depends on the package's IO-module API version.
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_configuration.h"

#include "zelkor_core/software_version.h"

#include <cstdint>

class IoMConfigurationParser final : public IoMJsonParserBase<IoMConfiguration>
{
public:
    explicit IoMConfigurationParser(const SoftwareVersion& version) : apiVersion(version) {}

    void parseObject(const QJsonObject& json, IoMConfiguration& out, QStringList& errors) override;

    SoftwareVersion apiVersion;

private:
    void readProperties(const QJsonObject& json, QLatin1String key, const QString& prefixFormat,
                        bool module, IoMConfiguration& out, QStringList& errors);
    void readTemplates(const QJsonObject& json, QLatin1String key, std::uint32_t tableKey,
                       IoMConfiguration& out, QStringList& errors);
    void readStatusVariables(const QJsonObject& json, IoMConfiguration& out, QStringList& errors);
};
