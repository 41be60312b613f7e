// The parameters of a "lineEdit" editor: placeholder, a validating regular expression and a
// default that must pass it.
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_editor_params.h"

class IoMLineEditParamsParser final : public IoMJsonParserBase<IoMLineEditParams>
{
public:
    IoMLineEditParamsParser() = default;

    // Reads the kind's keys beside "type" into the record, which holds the kind's defaults.
    void parseObject(const QJsonObject& editor, IoMLineEditParams& out,
                     QStringList& errors) override;
};
