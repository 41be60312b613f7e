// One entry of the extra list that themes of archives from version 355 to 371 carried: a text
// and a byte. Only ever read, and then dropped. Stored inside block 504.
#pragma once

#include <QString>

#include <cstdint>

class InStream;
class OutStream;

struct LegacyThemeEntry
{
    static constexpr int staticTypeCode() { return 504; }

    QString text;
    std::uint8_t value = 0;

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);
};
