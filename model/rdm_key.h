// The RDM identity of a fixture model: ESTA manufacturer id, RDM model id and mode. Ordered by
// ESTA id, then model id, then mode. Stored inside block 297.
#pragma once

#include <QMetaType>

#include <cstdint>
#include <tuple>

class InStream;
class OutStream;

class RdmKey
{
public:
    RdmKey() = default;
    RdmKey(std::uint16_t estaId, std::uint16_t modelId, std::uint8_t mode)
        : estaId(estaId), modelId(modelId), mode(mode)
    {
    }

    static constexpr int staticTypeCode() { return 297; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator<(const RdmKey& other) const
    {
        return std::tie(estaId, modelId, mode) < std::tie(other.estaId, other.modelId, other.mode);
    }
    bool operator==(const RdmKey& other) const
    {
        return estaId == other.estaId && modelId == other.modelId && mode == other.mode;
    }
    bool operator!=(const RdmKey& other) const { return !(*this == other); }

    std::uint16_t estaId = 0xFFFF;
    std::uint16_t modelId = 0xFFFF;
    std::uint8_t mode = 255;
};

Q_DECLARE_METATYPE(RdmKey)
