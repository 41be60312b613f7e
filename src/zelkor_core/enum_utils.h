// Tags that state what an enumeration's values look like, so a template over the enumeration
// can rely on it.
#pragma once

namespace Zelkor {
namespace EnumUtils {
namespace Traits {

// Every value from the first to the first + count - 1 is an enumerator.
struct ContiguousTag
{
};

} // namespace Traits
} // namespace EnumUtils
} // namespace Zelkor
