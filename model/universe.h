// One output universe of the installation: up to 512 channels (1536 on an FQW SDI port, 64 on a
// DALI interface, 16 on an Orlume Dovrel station) that a controller sends through one protocol
// to one place, named by its `UniverseAddress`. It belongs to one `Controller` (typed array 19)
// and holds the patch: the fixture elements placed on its channels (`PatchRecord`) and, for the
// video controllers, the pixtures (`ZrmPatchRecord`). sACN universes also carry a universe
// priority and one priority per channel. Kept in typed array 30.
#pragma once

#include "model/patch_record.h"
#include "model/universe_address.h"
#include "model/zrm_patch_record.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <array>
#include <cstdint>
#include <set>

class Universe : public Archive::ObjectBase
{
public:
    static constexpr std::size_t channelPriorityCount = 512;
    using ChannelPriorities = std::array<std::uint8_t, channelPriorityCount>;

    static int staticTypeCode() { return 189; }

    // No controller and no protocol: the registry's universe.
    Universe() = default;
    Universe(std::uint32_t controllerId, const UniverseAddress& address);

    std::uint32_t controllerId() const { return m_controllerId; }
    void setControllerId(std::uint32_t controllerId) { m_controllerId = controllerId; }
    const UniverseAddress& address() const { return m_address; }
    void setAddress(const UniverseAddress& address) { m_address = address; }
    bool isSacn() const { return m_address.type() == OutputDriverType::Sacn; }

    // The number shown to the user: DMX ports, Dravelink and sACN numbers and KiNET and FQW
    // ports count from 1, a DALI universe shows its interface's number, the others the stored
    // number.
    std::uint16_t displayNumber() const;

    // sACN universe and channel priorities; the setters change nothing on other protocols, and
    // a channel index above 511 is ignored.
    std::uint8_t priority() const { return m_priority; }
    void setPriority(std::uint8_t priority);
    // 255 for an index above 511.
    std::uint8_t channelPriority(std::size_t index) const;
    void setChannelPriority(std::size_t index, std::uint8_t priority);
    const ChannelPriorities& channelPriorities() const { return m_channelPriorities; }
    std::uint8_t sacnOption() const { return m_sacnOption; }
    void setSacnOption(std::uint8_t option) { m_sacnOption = option; }
    std::uint8_t artNetOption() const { return m_artNetOption; }
    void setArtNetOption(std::uint8_t option) { m_artNetOption = option; }

    const std::set<std::uint32_t>& idSet() const { return m_idSet; }
    void setIdSet(const std::set<std::uint32_t>& ids) { m_idSet = ids; }

    const std::set<PatchRecord>& patchRecords() const { return m_patchRecords; }
    void addPatchRecord(const PatchRecord& record) { m_patchRecords.insert(record); }
    void removePatchRecord(const PatchRecord& record) { m_patchRecords.erase(record); }
    const std::set<ZrmPatchRecord>& zrmPatchRecords() const { return m_zrmPatchRecords; }
    void addZrmPatchRecord(const ZrmPatchRecord& record) { m_zrmPatchRecords.insert(record); }
    void removeZrmPatchRecord(const ZrmPatchRecord& record) { m_zrmPatchRecords.erase(record); }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Universe* clone() const override;

private:
    void readProtocolSettings(InStream& in);
    void readChannelPriorities(InStream& in);
    void readZrmPatchRecords(InStream& in);

    std::uint32_t m_controllerId = 0xFFFFFFFFu;
    UniverseAddress m_address;
    std::uint8_t m_priority = 100;
    ChannelPriorities m_channelPriorities = defaultChannelPriorities();
    std::uint8_t m_sacnOption = 3;
    std::uint8_t m_artNetOption = 0;
    std::set<std::uint32_t> m_idSet;
    std::set<PatchRecord> m_patchRecords;
    std::set<ZrmPatchRecord> m_zrmPatchRecords;

    static ChannelPriorities defaultChannelPriorities();
};

template <> inline Archive::ArrayId getArrayIdForType<Universe>()
{
    return 30;
}
