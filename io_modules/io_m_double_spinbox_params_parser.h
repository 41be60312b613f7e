// The parameters of a "doubleSpinbox" editor: range, step, suffix, decimals, default and from
// API 2.1 the special-value text.
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_editor_params.h"

#include "zelkor_core/software_version.h"

class IoMDoubleSpinboxParamsParser final : public IoMJsonParserBase<IoMDoubleSpinboxParams>
{
public:
    explicit IoMDoubleSpinboxParamsParser(const SoftwareVersion& version) : apiVersion(version) {}

    // Reads the kind's keys beside "type" into the record, which holds the kind's defaults.
    void parseObject(const QJsonObject& editor, IoMDoubleSpinboxParams& out,
                     QStringList& errors) override;

    SoftwareVersion apiVersion;
};
