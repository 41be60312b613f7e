// Table-driven CRC-32 routines: the plain most-significant-bit-first register that the object
// database uses for its array checksums, and the inverted (CRC-32/BZIP2) and reflected
// (CRC-32/ISO-HDLC, as zlib) forms with their verifiers. Safe to call from any thread.
#pragma once

#include <cstdint>

// Plain register over polynomial 0x04C11DB7, most significant bit first; starts at `crc`
// itself and applies no final XOR, so chaining passes the register on as is.
uint32_t crc32Update(const void* data, int32_t length, uint32_t crc);
bool crc32Verify(const void* data, int32_t length, uint32_t expected, uint32_t crc);

// Most significant bit first, register inverted on entry and exit: with crc 0 this is
// CRC-32/BZIP2; the CRC of a first block passed as `crc` continues over a second block.
uint32_t crc32UpdateInverted(const void* data, int32_t length, uint32_t crc);
bool crc32VerifyInverted(const void* data, int32_t length, uint32_t expected, uint32_t crc);

// Reflected form (polynomial 0xEDB88320), register inverted on entry and exit: with crc 0 this
// is CRC-32/ISO-HDLC, the CRC of zlib's crc32(); chains like the inverted form.
uint32_t crc32UpdateReflected(const void* data, int32_t length, uint32_t crc);
bool crc32VerifyReflected(const void* data, int32_t length, uint32_t expected, uint32_t crc);

// The raw table loop without inversion: table 0 is most significant bit first, table 1
// reflected. Any other table index leaves the register unchanged. A length of 0 or below
// reads nothing and returns the register.
uint32_t crc32Compute(int table, const void* data, int32_t length, uint32_t crc);
