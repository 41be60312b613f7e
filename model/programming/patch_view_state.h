// The patch view's column widths. Fixed id 11 of typed array 35.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>
#include <map>

class PatchViewState : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 334; }
    static constexpr Archive::ObjectId singletonId = 11;

    using ColumnWidths = std::map<std::uint16_t, std::int32_t>;
    static constexpr std::int32_t defaultColumnWidth = 200;

    // Columns 1, 3, 4 and 7 at 150 and column 6 at 175.
    PatchViewState();

    const ColumnWidths& columnWidths() const { return m_columnWidths; }
    // 200 for a column without an entry.
    std::int32_t columnWidth(std::uint16_t column) const;
    void setColumnWidth(std::uint16_t column, std::int32_t width);

    // A map from uint16 to int32; reading replaces the defaults.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    PatchViewState* clone() const override;

private:
    ColumnWidths m_columnWidths;
};

template <> inline Archive::ArrayId getArrayIdForType<PatchViewState>()
{
    return 35;
}
