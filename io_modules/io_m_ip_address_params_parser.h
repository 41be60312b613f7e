// The parameters of an "ipAddress" editor: the default address, checked as dotted IPv4.
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_editor_params.h"

class IoMIpAddressParamsParser final : public IoMJsonParserBase<IoMIpAddressParams>
{
public:
    IoMIpAddressParamsParser() = default;

    // Reads the kind's keys beside "type" into the record, which holds the kind's defaults.
    void parseObject(const QJsonObject& editor, IoMIpAddressParams& out,
                     QStringList& errors) override;
};
