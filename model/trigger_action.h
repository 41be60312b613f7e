// An action that a trigger lists; when the trigger fires its actions run in list order. Kept in
// typed array 18.
#pragma once

#include "model/trigger_action_data.h"
#include "model/trigger_release_all.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>

class TriggerAction : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 109; }

    static bool isDaliAction(std::int32_t type);
    static bool isWkrAction(std::int32_t type);
    static bool isIoModuleAction(std::int32_t type) { return type == ACTION_IO_MODULE; }
    // Whether the action of the type goes to a remote device rather than the controller.
    static bool targetsRemoteDevice(std::int32_t type, const RDKey& device);
    // Whether both types belong to one family whose parameters an editor carries over.
    static bool sameFamily(std::int32_t a, std::int32_t b);

    std::uint32_t triggerId() const { return m_triggerId; }
    void setTriggerId(std::uint32_t triggerId) { m_triggerId = triggerId; }

    const TriggerActionData& data() const { return m_data; }
    TriggerActionData& data() { return m_data; }
    void setData(const TriggerActionData& data) { m_data = data; }
    std::int32_t type() const { return m_data.type(); }
    std::int32_t controller() const { return m_data.controller; }
    void setController(std::int32_t controller) { m_data.controller = controller; }

    // The DALI interface: the command record's byte of types 24-28 and 40 (255 read as -1), the
    // 32-bit field of DALI-2 feedback; -1 (or no change) for others.
    std::int32_t daliInterfaceId() const;
    void setDaliInterfaceId(std::int32_t interfaceId);
    // The IO-module part's type id (0xFFFF without one) and instance (-1 without one).
    std::uint16_t ioModuleTemplateIndex() const;
    std::int32_t ioModuleInstanceId() const;
    void setIoModuleInstanceId(std::int32_t instanceId);

    // What the start actions release first and what release-all releases; the default record
    // for other types.
    TriggerReleaseAll releaseAll() const;
    // The fixed time and fixed relative position of a set-timeline-position action.
    std::int32_t positionTime() const { return m_data.position().fixedTime(); }
    std::int32_t positionRelative() const { return m_data.position().fixedRelative(); }
    // The captured variable that gives the device number of the actions that address a
    // numbered device (23, 30-37, 53): 0x10000 plus its index; 0 for other types. The
    // reference is the writable field of the same types, null for others.
    std::uint32_t deviceVariable() const;
    std::uint16_t* deviceVariableRef();
    const std::uint16_t* deviceVariableRef() const;

    // The group id the action targets: the target of the intensity actions (13-15) and of the
    // fixture colour actions (16, 17) when their target kind is 3 (a group id); null for any
    // other action.
    std::uint32_t* targetGroupRef();
    const std::uint32_t* targetGroupRef() const;

    // The trigger id, then the data: type, controller and the parameters of the type.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    TriggerAction* clone() const override;

private:
    std::uint32_t m_triggerId = Archive::INVALID_OBJECT;
    TriggerActionData m_data;
};

template <> inline Archive::ArrayId getArrayIdForType<TriggerAction>()
{
    return 18;
}
