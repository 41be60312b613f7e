// One line of a fixture library's manufacturer table: the library's 16-bit manufacturer id (the
// low 15 bits of a `FixtureModelKey` name it), the RDM (ESTA) manufacturer id, 0xFFFF when the
// table gives none, and the name.
#pragma once

#include <QString>

#include <cstdint>

namespace FixtureLibraryTypes {

struct Manufacturer
{
    static constexpr std::uint16_t noEstaId = 0xFFFF;

    std::uint16_t id = 0;
    std::uint16_t estaId = noEstaId;
    QString name;

    bool operator==(const Manufacturer& other) const
    {
        return id == other.id && estaId == other.estaId && name == other.name;
    }
};

} // namespace FixtureLibraryTypes
