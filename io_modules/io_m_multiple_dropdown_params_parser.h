// The parameters of a "multidropdown" editor: its items, the 1-based positions of the items chosen
// by default, the placeholder text and whether any text may be entered.
#pragma once

#include "io_modules/io_m_dropdown_params_parser_base.h"

#include "model/io_m_editor_params.h"

#include <cstdint>

class IoMMultipleDropdownParamsParser final
    : public IoMDropdownParamsParserBase<IoMMultipleDropdownParams>
{
public:
    explicit IoMMultipleDropdownParamsParser(std::uint8_t propertyType)
        : IoMDropdownParamsParserBase(propertyType)
    {
    }

    // Reads the kind's keys beside "type" into the record, which holds the kind's defaults.
    void parseObject(const QJsonObject& editor, IoMMultipleDropdownParams& out,
                     QStringList& errors) override;
};
