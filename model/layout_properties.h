// The canvas settings of a layout: its extent in plan units, background colour, the ordered ids
// of its background images (the plan draws them from the last to the first) and its grid. Stored
// inside block 169; readers of archives before version 303 hand the single background image those
// archives held to `LegacyStreamedData`.
#pragma once

#include <QSize>

#include <cstdint>
#include <vector>

class InStream;
class OutStream;

class LayoutProperties
{
public:
    static constexpr int staticTypeCode() { return 169; }

    // The fields without the block tags; a stored grid spacing of 0 reads as 1.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const LayoutProperties& other) const;
    bool operator!=(const LayoutProperties& other) const { return !(*this == other); }

    QSize size{8000, 6000};
    std::uint32_t backgroundColour = 0xFFFFFFFFu;
    std::vector<std::uint32_t> backgroundElementIds;
    bool gridVisible = true;
    std::uint32_t gridColour = 0xFFA0A0A4u;
    std::uint32_t gridSpacing = 240;
    std::uint32_t gridSubdivisions = 4;

private:
    void readLegacyBackground(InStream& in);
};
