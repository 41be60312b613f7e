#include "zelkor_core/crc32.h"

#include <array>

namespace {

using CrcTable = std::array<uint32_t, 256>;

CrcTable buildMsbFirstTable()
{
    CrcTable table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
        table[i] = value;
    }
    return table;
}

CrcTable buildReflectedTable()
{
    CrcTable table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[i] = value;
    }
    return table;
}

// Built once on first use; static initialisation keeps two threads from filling one table.
const CrcTable& msbFirstTable()
{
    static const CrcTable table = buildMsbFirstTable();
    return table;
}

const CrcTable& reflectedTable()
{
    static const CrcTable table = buildReflectedTable();
    return table;
}

uint32_t msbFirstLoop(const uint8_t* bytes, int32_t length, uint32_t crc)
{
    const CrcTable& table = msbFirstTable();
    for (int32_t i = 0; i < length; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[i]) & 0xFFu];
    return crc;
}

uint32_t reflectedLoop(const uint8_t* bytes, int32_t length, uint32_t crc)
{
    const CrcTable& table = reflectedTable();
    for (int32_t i = 0; i < length; ++i)
        crc = (crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFFu];
    return crc;
}

} // namespace

uint32_t crc32Compute(int table, const void* data, int32_t length, uint32_t crc)
{
    if (length <= 0 || data == nullptr)
        return crc;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (table == 0)
        return msbFirstLoop(bytes, length, crc);
    if (table == 1)
        return reflectedLoop(bytes, length, crc);
    return crc;
}

uint32_t crc32Update(const void* data, int32_t length, uint32_t crc)
{
    return crc32Compute(0, data, length, crc);
}

bool crc32Verify(const void* data, int32_t length, uint32_t expected, uint32_t crc)
{
    return crc32Update(data, length, crc) == expected;
}

uint32_t crc32UpdateInverted(const void* data, int32_t length, uint32_t crc)
{
    return ~crc32Compute(0, data, length, ~crc);
}

bool crc32VerifyInverted(const void* data, int32_t length, uint32_t expected, uint32_t crc)
{
    return crc32UpdateInverted(data, length, crc) == expected;
}

uint32_t crc32UpdateReflected(const void* data, int32_t length, uint32_t crc)
{
    return ~crc32Compute(1, data, length, ~crc);
}

bool crc32VerifyReflected(const void* data, int32_t length, uint32_t expected, uint32_t crc)
{
    return crc32UpdateReflected(data, length, crc) == expected;
}
