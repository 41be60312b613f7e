// The shared part of the two dropdown editor parsers: the "items" walk, which checks each item's
// text and value against the value type of the property that owns the editor and counts every
// element for the default steps.
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_editor_params.h"

#include <cstdint>

template <class T> class IoMDropdownParamsParserBase : public IoMJsonParserBase<T>
{
public:
    // Reads "items" into items; every element of the array counts in itemCount, valid or not.
    void parseItems(const QJsonObject& editor, IoMDropdownItems& items, QStringList& errors);

    // The value type (`IoMPropertyTemplate::Type`) of the property that owns the editor.
    std::uint8_t propertyType;
    std::int32_t itemCount = 0;

protected:
    explicit IoMDropdownParamsParserBase(std::uint8_t type) : propertyType(type) {}
    ~IoMDropdownParamsParserBase() = default;
};

extern template class IoMDropdownParamsParserBase<IoMDropdownParams>;
extern template class IoMDropdownParamsParserBase<IoMMultipleDropdownParams>;
