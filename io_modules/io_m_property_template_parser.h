// IO-module property templates: one property object (name, aliases, value type, editor and, for
// condition and action properties, whether it takes captured variables) and the routine that
// walks a property list with its element prefixes and its shared namespace of names and aliases.
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_property_template.h"

#include "zelkor_core/software_version.h"

#include <QJsonArray>

#include <cstdint>
#include <vector>

class IoMPropertyTemplateParser final : public IoMJsonParserBase<IoMPropertyTemplate>
{
public:
    // kind: the owning template's type (0 trigger, 1 condition, 2 action), 255 for module and
    // instance properties.
    IoMPropertyTemplateParser(const SoftwareVersion& version, std::uint8_t kind)
        : apiVersion(version), propertyKind(kind)
    {
    }

    void parseObject(const QJsonObject& json, IoMPropertyTemplate& out,
                     QStringList& errors) override;

    SoftwareVersion apiVersion;
    std::uint8_t propertyKind;
};

struct IoMPropertyTemplateList
{
    std::vector<IoMPropertyTemplate> templates;
    QStringList errors;
};

// Parses every element of array; prefixFormat (translated, with %1 the 1-based position) is put
// before each element's messages, which the caller re-adds behind its own prefix.
IoMPropertyTemplateList parsePropertyTemplates(const QJsonArray& array,
                                               const SoftwareVersion& apiVersion,
                                               std::uint8_t propertyKind,
                                               const QString& prefixFormat);
