#include "script/api/adjustment_transition.h"

#include "script/api/script_api_support.h"

#include "script/lua/script_value_readers.h"

#include <cmath>
#include <limits>

namespace ScriptApi {

namespace {

// x 65536 truncated toward zero; out-of-range and non-finite values saturate (NaN is 0).
std::int32_t toFixed(float value)
{
    const double scaled = std::trunc(double(value) * 65536.0);
    if (std::isnan(scaled))
        return 0;
    if (scaled >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (scaled <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);
}

} // namespace

AdjustmentTransition AdjustmentTransition::fromLua(lua_State* L, int first, AdjustmentKind kind)
{
    AdjustmentTransition record;
    record.target = toFixed(realOr(argument(L, first), 0.0f));
    record.secondValue = static_cast<std::int16_t>(intOr(argument(L, first + 1), 0));
    record.fade = centisecondsOr(argument(L, first + 2), 0);
    record.delay = centisecondsOr(argument(L, first + 3), 0);
    if (kind == AdjustmentKind::Rotation) {
        record.flag = boolOr(argument(L, first + 4), false) ? 1 : 0;
        record.extra3 = 360;
    }
    return record;
}

} // namespace ScriptApi
