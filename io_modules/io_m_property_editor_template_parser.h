// The "editor" object of an IO-module property: its "type" selects the editor kind, and the
// kind's parameter parser reads the other keys of the same object into the kind's record.
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_property_editor_template.h"

#include "zelkor_core/software_version.h"

#include <cstdint>

class IoMPropertyEditorTemplateParser final : public IoMJsonParserBase<IoMPropertyEditorTemplate>
{
public:
    explicit IoMPropertyEditorTemplateParser(const SoftwareVersion& version) : apiVersion(version)
    {
    }

    void parseObject(const QJsonObject& editor, IoMPropertyEditorTemplate& out,
                     QStringList& errors) override;

    SoftwareVersion apiVersion;
    // The value type of the property; the owner sets it before the parse.
    std::uint8_t propertyType = 255;
};
