// One DALI bus of the project: its user number and name, the DALI groups of each frame type,
// the instance configuration of the control devices on the bus, one stored flag and the bus's
// emergency-test settings. Kept in typed array 12.
#pragma once

#include "model/dali_device_instances.h"
#include "model/dali_group.h"
#include "model/dali_test_settings.h"

#include "protocols/dali/dali_part103.h"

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
    // Control-gear groups are made on demand, below the frame type's group count; frame type 24
    // keeps its fixed 32. number -1 asks for any free number.
    bool canCreateGroup(std::uint8_t frameType, int number) const;
    // The new group's number (the lowest free one for -1), or -1 when refused.
    int createGroup(std::uint8_t frameType, int number);
    int groupCount(std::uint8_t frameType) const;
    // Removes the group; an empty group when there is none.
    DaliGroup takeGroup(std::uint8_t frameType, std::uint32_t number);

    // Kind 0 the function test; any other kind the duration test.
    const DaliTestSchedule& testSchedule(int kind) const;
    // Kinds other than 0 and 1 change nothing.
    void setTestSchedule(int kind, const DaliTestSchedule& schedule);

    // The control devices, keyed by the short address of the address argument. Lookups of an
    // address without a record answer an empty record, an empty text, false, 0 or the default
    // instance. The instance argument carries the instance number in bits 8-15.
    const DaliDeviceInstances& deviceInstances(const Dali::Part103::Address& address) const;
    void setDeviceInstances(const Dali::Part103::Address& address,
                            const DaliDeviceInstances& instances);
    QString deviceDescription(const Dali::Part103::Address& address) const;
    bool hasApplicationController(const Dali::Part103::Address& address) const;
    std::uint8_t instanceCount(const Dali::Part103::Address& address) const;
    // Creates the record when missing; forgets its instances.
    void setInstanceCount(const Dali::Part103::Address& address, std::uint8_t count);
    DaliInstanceInfo instance(const Dali::Part103::Address& address, std::uint16_t instance) const;
    // The setters create the record and the instance when missing.
    void setInstanceType(const Dali::Part103::Address& address, std::uint16_t instance,
                         std::uint8_t type);
    void setInstanceEnabled(const Dali::Part103::Address& address, std::uint16_t instance,
                            bool enabled);
    void setInstancePrimaryGroup(const Dali::Part103::Address& address, std::uint16_t instance,
                                 std::uint16_t group);
    void setInstanceEventScheme(const Dali::Part103::Address& address, std::uint16_t instance,
                                std::int32_t scheme);
    void setInstanceEventPriority(const Dali::Part103::Address& address, std::uint16_t instance,
                                  std::uint8_t priority);
    void setInstanceEventFilter(const Dali::Part103::Address& address, std::uint16_t instance,
                                std::uint16_t filterType, std::uint32_t filter);
    // False when from has no record; otherwise moves it to a free to, or exchanges the two.
    bool moveDeviceInstances(const Dali::Part103::Address& from, const Dali::Part103::Address& to);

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
    DaliDeviceInstances& deviceAt(const Dali::Part103::Address& address);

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
