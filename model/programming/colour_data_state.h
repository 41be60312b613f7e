// The project palette's swatches as QRgb values, and a colour list carried over from the legacy
// interface record. Fixed id 0 of typed array 35.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>
#include <vector>

class ColourDataState : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 259; }
    static constexpr Archive::ObjectId singletonId = 0;

    const std::vector<std::uint32_t>& legacyColours() const { return m_legacyColours; }
    void setLegacyColours(const std::vector<std::uint32_t>& colours) { m_legacyColours = colours; }
    const std::vector<std::uint32_t>& paletteColours() const { return m_paletteColours; }
    void setPaletteColours(const std::vector<std::uint32_t>& colours)
    {
        m_paletteColours = colours;
    }

    // Both lists as vectors of uint32.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    ColourDataState* clone() const override;

private:
    std::vector<std::uint32_t> m_legacyColours;
    std::vector<std::uint32_t> m_paletteColours;
};

template <> inline Archive::ArrayId getArrayIdForType<ColourDataState>()
{
    return 35;
}
