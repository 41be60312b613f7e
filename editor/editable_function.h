// The functions the selected fixture elements can edit and their parameter ranges merged by
// name over every selected element (`EditableFunction`, `EditableParamRange`), and the copy of
// a merged range the editor cards receive (`FunctionRange`).
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QString>

#include <cstdint>
#include <vector>

// Flags of a merged range.
enum EditRangeFlag : std::uint8_t {
    EDIT_DEFAULT = 0x01,
    EDIT_CENTRED = 0x02,
    EDIT_SINGLE_VALUE = 0x04,
    EDIT_NAME_MARKER = 0x08,
    // The range runs on past DMX 255 into the parameter's first range.
    EDIT_WRAP = 0x10
};

struct EditableParamRange
{
    QString name;
    std::int32_t span = 0;
    std::uint8_t flags = 0;
    // The elements that have this range.
    bitvector elements;
};

struct EditableFunction
{
    std::int32_t functionId = 0;
    // The lowest bit of the function's kind mask, -1 for none.
    std::int32_t kindBit = -1;
    bool isDali = false;
    // 0 no element yet, 2 every element agrees with isDali, 1 mixed.
    std::int32_t daliState = 0;
    std::vector<EditableParamRange> ranges;
};

struct FunctionRange
{
    QString name;
    std::int32_t span = 0;
    std::uint8_t flags = 0;

    bool operator==(const FunctionRange& other) const
    {
        return name == other.name && span == other.span && flags == other.flags;
    }
};
