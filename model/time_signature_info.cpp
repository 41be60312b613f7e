#include "model/time_signature_info.h"

TimeSignatureInfo timeSignatureInfo(const TimeSignature& signature)
{
    const std::uint16_t s = signature.packed();
    if (s == 0x0304)
        return {3, 1, 6};
    if (s == 0x0504)
        return {5, 1, 10};
    if (s == 0x0708)
        return {0, 0, 7};
    if (s < 0x0504)
        return {4, 1, 8};
    if (s < 0x0708)
        return {2, 1, 6};
    return {4, 1, 12};
}
