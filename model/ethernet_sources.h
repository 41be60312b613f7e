// The project's five Ethernet source entries. The project keeps and stores them; nothing else
// reads or changes them. Indexes above 4 name no entry: getters answer 0 and setters do nothing.
// One object per project, object id 5 of the singleton array.
#pragma once

#include "model/ethernet_source.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class EthernetSources : public Archive::ObjectBase
{
public:
    static constexpr std::size_t sourceCount = 5;
    static constexpr Archive::ObjectId singletonId = 5;

    static int staticTypeCode() { return 106; }

    EthernetSources();

    const std::vector<EthernetSource>& sources() const { return m_sources; }
    std::int32_t type(std::size_t index) const;
    std::uint32_t address(std::size_t index) const;
    std::uint16_t port(std::size_t index) const;
    void setType(std::size_t index, std::int32_t type);
    void setAddress(std::size_t index, std::uint32_t address);
    void setPort(std::size_t index, std::uint16_t port);
    // Every entry back to its defaults.
    void reset();

    // The stored count byte is ignored: there are always five entries.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    EthernetSources* clone() const override;

private:
    std::vector<EthernetSource> m_sources;
};

template <> inline Archive::ArrayId getArrayIdForType<EthernetSources>()
{
    return 0;
}
