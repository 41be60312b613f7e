// Checked narrowing conversion between arithmetic types: the value converted to the target type,
// ending the process through the assertion report when the conversion loses the value (a
// different value back, or a changed sign between a signed and an unsigned type).
#pragma once

#include "zelkor_core/assertions.h"

#include <type_traits>

template <typename Target, typename Source> constexpr Target narrow_cast(Source value)
{
    static_assert(std::is_arithmetic_v<Target> && std::is_arithmetic_v<Source>,
                  "narrow_cast converts between arithmetic types");
    const Target result = static_cast<Target>(value);
    const bool keepsValue = static_cast<Source>(result) == value;
    const bool keepsSign = std::is_signed_v<Target> == std::is_signed_v<Source> ||
                           ((result < Target{}) == (value < Source{}));
    ZELKOR_ASSERT(keepsValue && keepsSign);
    return result;
}
