// The editor values of one trigger script in the trigger view: scroll offset and selection.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class SourceCodeEditorData
{
public:
    static constexpr int staticTypeCode() { return 285; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const SourceCodeEditorData& other) const
    {
        return offset == other.offset && rangeStart == other.rangeStart &&
               rangeEnd == other.rangeEnd;
    }
    bool operator!=(const SourceCodeEditorData& other) const { return !(*this == other); }

    std::int32_t offset = 0;
    std::int32_t rangeStart = -1;
    std::int32_t rangeEnd = -1;
};
