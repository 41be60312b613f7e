// One instance of a content target: where the content is placed and a value stored with it.
// Stored as a tagged block (code 257).
#pragma once

#include <QPointF>

#include <cstdint>

class InStream;
class OutStream;

class ContentTargetInstance
{
public:
    static constexpr int staticTypeCode() { return 257; }

    QPointF position = QPointF(0, 0);
    std::uint8_t value = 0;

    bool operator==(const ContentTargetInstance& other) const
    {
        return position == other.position && value == other.value;
    }
    bool operator!=(const ContentTargetInstance& other) const { return !(*this == other); }

    void write(OutStream& out) const;
    void read(InStream& in);
};
