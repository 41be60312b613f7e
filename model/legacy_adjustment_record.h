// An adjustment as video controllers (kinds 4 and 5) of archives from version 62 to 171 kept it
// inside their own record, in a map by an 8-bit key: the level as a 16.16 fraction, the size, the
// point, the position, the four factors and the two numbers of its mask. The controller reader
// hands each one to `LegacyStreamedData` under (controller id, key); the project upgrade makes an
// `Adjustment` of it. Stored inside block 258.
#pragma once

#include <QPointF>
#include <QSize>

#include <array>
#include <cstdint>

class InStream;
class OutStream;

struct LegacyAdjustmentRecord
{
    static constexpr int staticTypeCode() { return 258; }

    std::int32_t level = 0x10000;
    QSize size = QSize(-1, -1);
    QPointF point = QPointF(0, 0);
    QPointF position = QPointF(0, 0);
    std::array<float, 4> factors = {1.0f, 1.0f, 1.0f, 1.0f};
    std::uint32_t maskValueA = 0;
    std::uint32_t maskValueB = 0;

    // i32 level, QSize, QPointF point, QPointF position, four floats, u32, u32.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const LegacyAdjustmentRecord& other) const
    {
        return level == other.level && size == other.size && point == other.point &&
               position == other.position && factors == other.factors &&
               maskValueA == other.maskValueA && maskValueB == other.maskValueB;
    }
    bool operator!=(const LegacyAdjustmentRecord& other) const { return !(*this == other); }
};
