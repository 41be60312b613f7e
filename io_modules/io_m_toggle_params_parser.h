// The parameters of a "toggle" editor: the default state.
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_editor_params.h"

class IoMToggleParamsParser final : public IoMJsonParserBase<IoMToggleParams>
{
public:
    IoMToggleParamsParser() = default;

    // Reads the kind's keys beside "type" into the record, which holds the kind's defaults.
    void parseObject(const QJsonObject& editor, IoMToggleParams& out, QStringList& errors) override;
};
