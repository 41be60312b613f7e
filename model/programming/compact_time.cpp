#include "model/programming/compact_time.h"

std::uint16_t compactTimeEncode(std::int32_t centiseconds)
{
    if (centiseconds < 0)
        return 0;
    const std::uint32_t t = std::uint32_t(centiseconds);
    if (t <= 8191)
        return std::uint16_t(t);
    if (t <= 90109)
        return std::uint16_t(0x2000 | ((t - 8190) / 10));
    if (t <= 1728489)
        return std::uint16_t(0x4000 | ((t - 90090) / 100));
    if (t <= 34496089)
        return std::uint16_t(0x8000 | ((t - 1728090) / 1000));
    return 0xFFFF;
}

std::uint32_t compactTimeDecode(std::uint16_t code)
{
    if (code & 0x8000)
        return std::uint32_t(code & 0x7FFF) * 1000 + 1728090;
    if (code & 0x4000)
        return std::uint32_t(code & 0x3FFF) * 100 + 90090;
    if (code & 0x2000)
        return std::uint32_t(code & 0x1FFF) * 10 + 8190;
    return code & 0x1FFF;
}
