// The parameters of a "spinbox" editor: 32-bit range, step and default, suffix, and from API 2.1
// the special-value text, from API 2.4 the number base.
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_editor_params.h"

#include "zelkor_core/software_version.h"

class IoMSpinboxParamsParser final : public IoMJsonParserBase<IoMSpinboxParams>
{
public:
    explicit IoMSpinboxParamsParser(const SoftwareVersion& version) : apiVersion(version) {}

    // Reads the kind's keys beside "type" into the record, which holds the kind's defaults.
    void parseObject(const QJsonObject& editor, IoMSpinboxParams& out,
                     QStringList& errors) override;

    SoftwareVersion apiVersion;
};
