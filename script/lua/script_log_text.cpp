#include "script/lua/script_log_text.h"

#include <cstdint>

namespace ScriptApi {

namespace {

// The length of the valid UTF-8 sequence at `at`, or 0.
std::size_t sequenceLength(const unsigned char* at, std::size_t left)
{
    const unsigned char lead = at[0];
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((at[i] & 0xC0u) != 0x80u)
            return 0;
        code = (code << 6) | (at[i] & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

QByteArray escapedLogText(const char* text, std::size_t length)
{
    static const char digits[] = "0123456789abcdef";
    QByteArray result;
    result.reserve(static_cast<int>(length));
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < length;) {
        const std::size_t valid = bytes[i] == 0 ? 0 : sequenceLength(bytes + i, length - i);
        if (bytes[i] == 0) {
            result.append("\\0");
            ++i;
        } else if (valid == 0) {
            result.append("\\x");
            result.append(digits[bytes[i] >> 4]);
            result.append(digits[bytes[i] & 0x0F]);
            ++i;
        } else {
            result.append(text + i, static_cast<int>(valid));
            i += valid;
        }
    }
    return result;
}

} // namespace ScriptApi
