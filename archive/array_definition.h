// One typed array of a database as the creator defines it. A list of them ends with an entry
// whose arrayId is -1.
#pragma once

#include <QString>

#include <cstdint>

namespace Archive {

struct ArrayDefinition
{
    int arrayId = -1;
    // Bit 31: binary files; low 30 bits: segment size (0 one file, 0x3FFFFFFF memory only).
    std::uint32_t flags = 0x80000000u;
    QString name;
    int capacity = 10000;
};

} // namespace Archive
