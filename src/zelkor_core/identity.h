// The identity function object: hands back its argument unchanged. Callers pass it where an
// adjustment callable is expected and none is wanted.
#pragma once

#include <utility>

namespace Zelkor {

struct Identity
{
    template <class T> constexpr T&& operator()(T&& value) const noexcept
    {
        return std::forward<T>(value);
    }
};

constexpr Identity identity{};

} // namespace Zelkor
