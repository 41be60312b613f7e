// The DALI settings of a DALI fixture, each with the DALI command the DALI controller sends it
// with. Stored inside block 199; blocks of archives up to version 363 carry older values first,
// and blocks up to version 680 have no colour temperatures.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class DaliFixtureProperties
{
public:
    static constexpr int staticTypeCode() { return 199; }

    void reset() { *this = DaliFixtureProperties(); }

    // The fields without the block tags, gated on the stream's archive version.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const DaliFixtureProperties& other) const;
    bool operator!=(const DaliFixtureProperties& other) const { return !(*this == other); }

    std::uint8_t minimumLevel = 0;   // command 43
    std::uint8_t maximumLevel = 254; // command 42
    std::uint8_t powerOnLevel = 1;   // command 45
    std::uint8_t failureLevel = 255; // command 44
    std::uint8_t fadeTime = 0;       // command 46
    std::uint8_t fadeRate = 7;       // command 47
    std::uint8_t prolongTime = 0;    // command 239, sent when useProlongTime is set
    bool useProlongTime = false;
    std::uint32_t minimumColourTemperature = 2500; // kelvin
    std::uint32_t maximumColourTemperature = 7000; // kelvin

private:
    void skipOldValues(InStream& in);
};
