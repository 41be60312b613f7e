// The parameters of a "dropdown" editor: its items and the 1-based position of the default item.
#pragma once

#include "io_modules/io_m_dropdown_params_parser_base.h"

#include "model/io_m_editor_params.h"

#include <cstdint>

class IoMDropdownParamsParser final : public IoMDropdownParamsParserBase<IoMDropdownParams>
{
public:
    explicit IoMDropdownParamsParser(std::uint8_t propertyType)
        : IoMDropdownParamsParserBase(propertyType)
    {
    }

    // Reads the kind's keys beside "type" into the record, which holds the kind's defaults.
    void parseObject(const QJsonObject& editor, IoMDropdownParams& out,
                     QStringList& errors) override;
};
