// One DALI bus of the project: its user number and name, the DALI groups of each frame type,
// the instance configuration of the control devices on the bus, one stored flag and the bus's
// emergency-test settings. Kept in typed array 12.
#pragma once

#include "model/dali_device_instances.h"
#include "model/dali_group.h"
#include "model/dali_test_settings.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>
#include <map>

class DaliInterface : public Archive::ObjectBase
{
public:
    using Groups = std::map<std::uint32_t, DaliGroup>;
    using GroupsByFrameType = std::map<std::uint8_t, Groups>;
    using DevicesByAddress = std::map<std::uint8_t, DaliDeviceInstances>;
    // The 16-bit forward frame of control gear and the 24-bit one of control devices.
    static constexpr std::uint8_t controlGearFrame = 16;
    static constexpr std::uint8_t controlDeviceFrame = 24;

    static int staticTypeCode() { return 134; }

    // Frame type 24 with its 32 instance groups, unnamed and empty.
    DaliInterface();

    const UserObjectId& userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId& userId) { m_userObjectId = userId; }
    std::uint32_t number() const { return m_userObjectId.number(); }

    const GroupsByFrameType& groupsByFrameType() const { return m_groups; }
    // An empty map for a frame type without groups.
    const Groups& groups(std::uint8_t frameType) const;
    bool hasGroup(std::uint8_t frameType, std::uint32_t number) const;
    // Creates the frame type and the group when missing.
    void setGroup(std::uint8_t frameType, std::uint32_t number, const DaliGroup& group);

    const DevicesByAddress& devices() const { return m_devices; }
    bool interfaceFlag() const { return m_interfaceFlag; }
    void setInterfaceFlag(bool flag) { m_interfaceFlag = flag; }
    const DaliTestSettings& testSettings() const { return m_testSettings; }
    void setTestSettings(const DaliTestSettings& settings) { m_testSettings = settings; }

    // Block 441, the group maps by frame type, the device instances, the flag and block 206.
    // Archives up to version 363 also carry a patch list, handed to the stream's legacy record;
    // those up to 610 hold one group map, of control gear, and no device instances.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    DaliInterface* clone() const override;

private:
    void readLegacyPatchList(InStream& in);
    void readGroupMaps(InStream& in);

    UserObjectId m_userObjectId;
    GroupsByFrameType m_groups;
    DevicesByAddress m_devices;
    bool m_interfaceFlag = false;
    DaliTestSettings m_testSettings;
};

template <> inline Archive::ArrayId getArrayIdForType<DaliInterface>()
{
    return 12;
}
