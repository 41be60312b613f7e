// The record of a controller of the old kinds 6, 8 and 9, which the current model keeps no
// settings for: seven values in stored order and the word that archives from version 135 to 617
// stored before the controller's number (-1 where the archive has none). The controller carries
// it unchanged so that it saves and reloads the same, and hands it to `LegacyStreamedData` for
// the project upgrade.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

struct LegacyControllerKindRecord
{
    static constexpr std::uint32_t noLeadingWord = 0xFFFFFFFFu;

    std::uint32_t leadingWord = noLeadingWord;
    std::uint8_t byteA = 0;
    std::uint8_t byteB = 0;
    std::uint32_t wordA = 0;
    std::uint32_t wordB = 0;
    std::uint8_t byteC = 0;
    std::uint8_t byteD = 0;
    std::uint32_t wordC = 0;

    // The seven values (u8, u8, u32, u32, u8, u8, u32); the leading word is stored elsewhere.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const LegacyControllerKindRecord& other) const
    {
        return leadingWord == other.leadingWord && byteA == other.byteA && byteB == other.byteB &&
               wordA == other.wordA && wordB == other.wordB && byteC == other.byteC &&
               byteD == other.byteD && wordC == other.wordC;
    }
    bool operator!=(const LegacyControllerKindRecord& other) const { return !(*this == other); }
};
